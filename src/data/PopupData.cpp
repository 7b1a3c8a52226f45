#include "src/data/PopupData.h"

std::span<const TableColumn<PopupData>> PopupData::Columns() {
    using R = PopupData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, ID, 0),        TABLE_COLUMN(R, type, 1),       TABLE_COLUMN(R, titleKey, 2),
        TABLE_COLUMN(R, icon, 3),      TABLE_COLUMN(R, desKey, 4),     TABLE_COLUMN(R, award, 5),
        TABLE_COLUMN(R, typeMoney, 6), TABLE_COLUMN(R, testTarget, 7), TABLE_COLUMN(R, desKey2, 8),
    };
    return columns;
}
