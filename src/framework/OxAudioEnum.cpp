#include "src/framework/OxAudioEnum.h"

namespace Oxbow {

std::span<const gh::EnumEntry<OxAudioEnum>> DescribeEnum(OxAudioEnum*) {
    static constexpr gh::EnumEntry<OxAudioEnum> entries[] = {
        GH_ENUM_ENTRY(OxAudioEnum, SOUND),
        GH_ENUM_ENTRY(OxAudioEnum, MUSIC),
    };
    return entries;
}

}  // namespace Oxbow
