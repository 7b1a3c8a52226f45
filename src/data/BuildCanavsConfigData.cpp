#include "src/data/BuildCanavsConfigData.h"

std::span<const TableColumn<BuildCanavsConfigData>> BuildCanavsConfigData::Columns() {
    using R = BuildCanavsConfigData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, id, 0),      TABLE_COLUMN(R, nameK, 1),           TABLE_COLUMN(R, localKey, 2),
        TABLE_COLUMN(R, des, 3),     TABLE_COLUMN(R, imgIcon, 4),         TABLE_COLUMN(R, imgIconBg, 5),
        TABLE_COLUMN(R, imgCost, 6), TABLE_BIG_NUMBER_COLUMN(R, cost, 7),
    };
    return columns;
}
