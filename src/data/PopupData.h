#pragma once
// A pop-up offer ("ad1" to "ad4").

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct PopupData {
    static constexpr std::string_view kTableName = "PopupData";

    std::int32_t ID = 0;
    std::string type;
    LocalEnum titleKey = LocalEnum::SceneChangetxtBeiShu;
    std::string icon;
    LocalEnum desKey = LocalEnum::SceneChangetxtBeiShu;
    std::string award;
    std::int32_t typeMoney = 0;
    std::string testTarget;
    LocalEnum desKey2 = LocalEnum::SceneChangetxtBeiShu;

    static std::span<const TableColumn<PopupData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
