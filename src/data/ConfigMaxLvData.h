#pragma once
// Highest level of an upgrade, by name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct ConfigMaxLvData {
    static constexpr std::string_view kTableName = "ConfigMaxLvData";

    std::int32_t id = 0;
    std::string nameK;
    std::int32_t MaxLv = 0;

    static std::span<const TableColumn<ConfigMaxLvData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
