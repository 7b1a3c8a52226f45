#pragma once
// A station on the build screen.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct BuildCanavsConfigData {
    static constexpr std::string_view kTableName = "BuildCanavsConfigData";

    std::int32_t id = 0;
    std::string nameK;
    LocalEnum localKey = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum des = LocalEnum::SceneChangetxtBeiShu;
    std::string imgIcon;
    std::string imgIconBg;
    std::string imgCost;
    std::string cost;

    static std::span<const TableColumn<BuildCanavsConfigData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
