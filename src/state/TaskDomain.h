#pragma once
// An open task.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct TaskDomain {
    static constexpr std::string_view kRecordName = "TaskDomain";

    float sliderVal = 0.0f;     // progress 0 to 1
    std::int32_t dataCID = -1;  // task id
    bool isDone = false;        // its goal is reached

    static void Describe(gh::RecordFields<TaskDomain>& f) {
        f.Field("sliderVal", &TaskDomain::sliderVal)
            .Field("dataCID", &TaskDomain::dataCID)
            .Field("isDone", &TaskDomain::isDone);
    }
};
