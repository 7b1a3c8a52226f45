#include "src/data/ConfigMaxLvData.h"

std::span<const TableColumn<ConfigMaxLvData>> ConfigMaxLvData::Columns() {
    using R = ConfigMaxLvData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, id, 0),
        TABLE_COLUMN(R, nameK, 1),
        TABLE_COLUMN(R, MaxLv, 2),
    };
    return columns;
}
