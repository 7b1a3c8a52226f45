#include "src/data/TalkData.h"

std::span<const TableColumn<TalkData>> TalkData::Columns() {
    using R = TalkData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, id, 0),
        TABLE_COLUMN(R, nameTalker, 1),
        TABLE_COLUMN(R, wordsDes, 2),
        TABLE_COLUMN(R, headPicID, 3),
        TABLE_COLUMN(R, delayTimeFinger, 4),
        TABLE_COLUMN(R, isAutoSkip, 5),
        TABLE_COLUMN(R, autoSkipTime, 6),
        TABLE_COLUMN(R, isShowFinger, 7),
        TABLE_COLUMN(R, isShowArrow, 8),
        TABLE_COLUMN(R, fingerPointName, 9),
        TABLE_COLUMN(R, showUICanvas, 10),
        TABLE_COLUMN(R, arrowPos, 11),
        TABLE_COLUMN(R, isOver, 12),
        TABLE_COLUMN(R, localKey, 13),
        TABLE_COLUMN(R, isHideDialog, 14),
    };
    return columns;
}
