#pragma once
// The music and sound-effect switches of one map.

#include <cstdint>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct MusicDomain {
    static constexpr std::string_view kRecordName = "MusicDomain";

    bool musicOn = true;
    bool fxOn = true;

    static void Describe(gh::RecordFields<MusicDomain>& f) {
        f.Field("musicOn", &MusicDomain::musicOn).Field("fxOn", &MusicDomain::fxOn);
    }
};
