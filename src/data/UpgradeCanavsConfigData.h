#pragma once
// A station upgrade row: a range of part levels of one station; maxLV -1 marks an open-ended last row.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct UpgradeCanavsConfigData {
    static constexpr std::string_view kTableName = "UpgradeCanavsConfigData";

    std::int32_t idK = 0;
    std::int32_t idXL = 0;
    std::int32_t idDL = 0;
    std::string nameDaLei;
    std::string nameXiaoLei;
    std::string des;
    std::string imgIcon;
    std::int32_t minLV = 0;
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
    LocalEnum biaoti1key = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum biaoti2key = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum miaoshu1key = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum miaoshu2key = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum daleiKey = LocalEnum::SceneChangetxtBeiShu;
    float value10 = 0.0f;

    static std::span<const TableColumn<UpgradeCanavsConfigData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
