#pragma once
// A shop boost.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct ShopData {
    static constexpr std::string_view kTableName = "ShopData";

    std::int32_t ID = 0;
    LocalEnum NameKey = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum Deskey = LocalEnum::SceneChangetxtBeiShu;
    float effect = 0.0f;
    std::string pic;
    float effectMax = 0.0f;
    std::string PiPei;

    static std::span<const TableColumn<ShopData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
