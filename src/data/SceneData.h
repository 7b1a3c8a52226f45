#pragma once
// A map on the map-selection screen.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct SceneData {
    static constexpr std::string_view kTableName = "SceneData";

    std::int32_t ID = 0;
    LocalEnum sceneName = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum des = LocalEnum::SceneChangetxtBeiShu;
    std::int32_t GetBeiShu = 0;
    std::string BuyCost;
    LocalEnum DesTop = LocalEnum::SceneChangetxtBeiShu;
    std::string sceneLevelName;
    std::int32_t carpic = 0;

    static std::span<const TableColumn<SceneData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
