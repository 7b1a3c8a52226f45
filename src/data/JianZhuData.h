#pragma once
// A building: lounge, gym, entrance, wardrobe or car park, by name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct JianZhuData {
    static constexpr std::string_view kTableName = "JianZhuData";

    std::int32_t idK = 0;
    std::string buildName;
    std::int32_t maxLV = 0;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
    float value5 = 0.0f;
    float value6 = 0.0f;
    float value7 = 0.0f;
    float value8 = 0.0f;
    float value9 = 0.0f;
    std::int32_t lineNum = 0;
    std::int32_t yinShuiJi = 0;

    static std::span<const TableColumn<JianZhuData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
