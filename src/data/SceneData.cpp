#include "src/data/SceneData.h"

std::span<const TableColumn<SceneData>> SceneData::Columns() {
    using R = SceneData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, ID, 0),
        TABLE_COLUMN(R, sceneName, 1),
        TABLE_COLUMN(R, des, 2),
        TABLE_COLUMN(R, GetBeiShu, 3),
        TABLE_BIG_NUMBER_COLUMN(R, BuyCost, 4),
        TABLE_COLUMN(R, DesTop, 5),
        TABLE_COLUMN(R, sceneLevelName, 6),
        TABLE_COLUMN(R, carpic, 7),
    };
    return columns;
}
