#pragma once
// A staff recruit boost.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct RecuitData {
    static constexpr std::string_view kTableName = "RecuitData";

    std::int32_t ID = 0;
    LocalEnum NameKey = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum DesKey = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum Des2Key = LocalEnum::SceneChangetxtBeiShu;
    float effectVal = 0.0f;
    std::string pic;
    std::string picBg;
    std::int32_t rightK = 0;
    std::int32_t effectType = 0;
    std::int32_t itemType = 0;
    std::int32_t effectTime = 0;
    std::string DesPiPei;

    static std::span<const TableColumn<RecuitData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
