/*
 * Backs the enum's reflection with a static table, so the returned span outlives the call.
 */
#include "src/factory/effects/BoomAwardType.h"

std::span<const gh::EnumEntry<BoomAwardType>> DescribeEnum(BoomAwardType*) {
    static constexpr gh::EnumEntry<BoomAwardType> entries[] = {
        GH_ENUM_ENTRY(BoomAwardType, Money),
        GH_ENUM_ENTRY(BoomAwardType, Diamond),
    };
    return entries;
}
