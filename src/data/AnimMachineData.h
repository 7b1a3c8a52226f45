#pragma once
// Length of each station's work clip.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct AnimMachineData {
    static constexpr std::string_view kTableName = "AnimMachineData";

    std::int32_t id = 0;
    float animTime = 0.0f;

    static std::span<const TableColumn<AnimMachineData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
