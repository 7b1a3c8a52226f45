#include "src/data/LocalTypeEnum.h"

std::span<const gh::EnumEntry<LocalTypeEnum>> DescribeEnum(LocalTypeEnum*) {
    static constexpr gh::EnumEntry<LocalTypeEnum> entries[] = {
        GH_ENUM_ENTRY(LocalTypeEnum, CHINESE),
        GH_ENUM_ENTRY(LocalTypeEnum, ENGLISH),
    };
    return entries;
}
