#include "src/data/RecuitData.h"

std::span<const TableColumn<RecuitData>> RecuitData::Columns() {
    using R = RecuitData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, ID, 0),       TABLE_COLUMN(R, NameKey, 1),     TABLE_COLUMN(R, DesKey, 2),
        TABLE_COLUMN(R, Des2Key, 3),  TABLE_COLUMN(R, effectVal, 4),   TABLE_COLUMN(R, pic, 5),
        TABLE_COLUMN(R, picBg, 6),    TABLE_COLUMN(R, rightK, 7),      TABLE_COLUMN(R, effectType, 8),
        TABLE_COLUMN(R, itemType, 9), TABLE_COLUMN(R, effectTime, 10), TABLE_COLUMN(R, DesPiPei, 11),
    };
    return columns;
}
