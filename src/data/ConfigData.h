#pragma once
// A single constant by id (1 car body move speed, 2 default cycle seconds).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct ConfigData {
    static constexpr std::string_view kTableName = "ConfigData";

    std::int32_t idK = 0;
    std::string NameK;
    std::int32_t val = 0;

    static std::span<const TableColumn<ConfigData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
