#pragma once
// A map number on its own. Not part of the save.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct SceneDomain {
    static constexpr std::string_view kRecordName = "SceneDomain";

    std::int32_t sceneNum = 1;

    static void Describe(gh::RecordFields<SceneDomain>& f) { f.Field("sceneNum", &SceneDomain::sceneNum); }
};
