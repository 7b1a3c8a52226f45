#pragma once
// A tutorial step.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct TalkData {
    static constexpr std::string_view kTableName = "TalkData";

    std::int32_t id = 0;
    std::string nameTalker;
    std::string wordsDes;
    std::int32_t headPicID = 0;
    std::int32_t delayTimeFinger = 0;
    bool isAutoSkip = false;
    std::int32_t autoSkipTime = 0;
    bool isShowFinger = false;
    bool isShowArrow = false;
    std::string fingerPointName;
    std::string showUICanvas;
    std::string arrowPos;
    bool isOver = false;
    LocalEnum localKey = LocalEnum::SceneChangetxtBeiShu;
    bool isHideDialog = false;

    static std::span<const TableColumn<TalkData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
