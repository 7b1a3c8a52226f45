/*
 * Supplies reflection with the named values of the animation enumerations, through one
 * DescribeEnum overload for each; the pointer argument is never read and only selects the
 * overload.
 */
#include "src/ui/anim/AnimationTypes.h"

std::span<const gh::EnumEntry<AnimationTypeQorv>> DescribeEnum(AnimationTypeQorv*) {
    // The table is static because the returned span merely points at it. A new enumerator needs
    // its own entry here.
    static constexpr gh::EnumEntry<AnimationTypeQorv> kEntries[] = {
        GH_ENUM_ENTRY(AnimationTypeQorv, Recttransform),
        GH_ENUM_ENTRY(AnimationTypeQorv, transform),
        GH_ENUM_ENTRY(AnimationTypeQorv, ridbody),
    };
    return kEntries;
}

std::span<const gh::EnumEntry<MoveDirEnum>> DescribeEnum(MoveDirEnum*) {
    static constexpr gh::EnumEntry<MoveDirEnum> kEntries[] = {
        GH_ENUM_ENTRY(MoveDirEnum, Top2Down),
        GH_ENUM_ENTRY(MoveDirEnum, Left2Right),
    };
    return kEntries;
}

std::span<const gh::EnumEntry<UIViewStartBehavior>> DescribeEnum(UIViewStartBehavior*) {
    static constexpr gh::EnumEntry<UIViewStartBehavior> kEntries[] = {
        GH_ENUM_ENTRY(UIViewStartBehavior, DoNothing),
        GH_ENUM_ENTRY(UIViewStartBehavior, Hide),
        GH_ENUM_ENTRY(UIViewStartBehavior, Show),
    };
    return kEntries;
}
