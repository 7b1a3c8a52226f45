#include "src/data/LocalizationPanelTypeEnum.h"

std::span<const gh::EnumEntry<LocalizationPanelTypeEnum>> DescribeEnum(LocalizationPanelTypeEnum*) {
    using E = LocalizationPanelTypeEnum;
    static constexpr gh::EnumEntry<E> entries[] = {
        GH_ENUM_ENTRY(E, DataGet),   GH_ENUM_ENTRY(E, Build),   GH_ENUM_ENTRY(E, SceneChange),
        GH_ENUM_ENTRY(E, GengYiShi), GH_ENUM_ENTRY(E, Offline), GH_ENUM_ENTRY(E, Park),
        GH_ENUM_ENTRY(E, Poppup),    GH_ENUM_ENTRY(E, Recruit), GH_ENUM_ENTRY(E, Rest),
        GH_ENUM_ENTRY(E, RuKou),     GH_ENUM_ENTRY(E, Setting), GH_ENUM_ENTRY(E, Shop),
        GH_ENUM_ENTRY(E, Task),      GH_ENUM_ENTRY(E, Upgrade), GH_ENUM_ENTRY(E, gym),
        GH_ENUM_ENTRY(E, AD),
    };
    return entries;
}
