#pragma once
// Which global volume a sound player follows: sound effects or music.

#include <span>

#include "engine/reflect/EnumInfo.h"

namespace Oxbow {

enum class OxAudioEnum {
    SOUND = 0,
    MUSIC = 1,
};

std::span<const gh::EnumEntry<OxAudioEnum>> DescribeEnum(OxAudioEnum*);

}  // namespace Oxbow
