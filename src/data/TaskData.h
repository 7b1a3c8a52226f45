#pragma once
// A task.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"
#include "src/data/TableFileReader.h"

struct TaskData {
    static constexpr std::string_view kTableName = "TaskData";

    std::int32_t ID = 0;
    std::string TaskName;
    std::string TaskDes;
    std::int32_t MoneyType = 0;
    float Reward = 0.0f;
    LocalEnum titleKey = LocalEnum::SceneChangetxtBeiShu;
    LocalEnum desKey = LocalEnum::SceneChangetxtBeiShu;
    std::string TaskType;
    std::string TaskObj;
    std::int32_t TaskNum = 0;

    static std::span<const TableColumn<TaskData>> Columns();
    void Deserialize(TableFileReader& reader) { DeserializeRow(*this, reader); }
};
