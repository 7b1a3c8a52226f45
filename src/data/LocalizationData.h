#pragma once
// One shown text in Chinese and English, by text key.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct LocalizationData {
    static constexpr std::string_view kTableName = "LocalizationData";

    std::int32_t id = 0;
    LocalEnum btnKey = LocalEnum::SceneChangetxtBeiShu;
    std::string Chinese;
    std::string EngLish;

    static std::span<const TableColumn<LocalizationData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
