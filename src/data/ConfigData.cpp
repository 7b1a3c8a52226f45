#include "src/data/ConfigData.h"

std::span<const TableColumn<ConfigData>> ConfigData::Columns() {
    using R = ConfigData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, idK, 0),
        TABLE_COLUMN(R, NameK, 1),
        TABLE_COLUMN(R, val, 2),
    };
    return columns;
}
