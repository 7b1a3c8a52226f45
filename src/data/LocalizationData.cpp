#include "src/data/LocalizationData.h"

std::span<const TableColumn<LocalizationData>> LocalizationData::Columns() {
    using R = LocalizationData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, id, 0),
        TABLE_COLUMN(R, btnKey, 1),
        TABLE_COLUMN(R, Chinese, 2),
        TABLE_COLUMN(R, EngLish, 3),
    };
    return columns;
}
