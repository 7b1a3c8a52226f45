#include "src/framework/TypeOfIndiaMachine.h"

std::span<const gh::EnumEntry<TypeOfIndiaMachine>> DescribeEnum(TypeOfIndiaMachine*) {
#define OX_ENTRY(name) GH_ENUM_ENTRY(TypeOfIndiaMachine, name),
    static constexpr gh::EnumEntry<TypeOfIndiaMachine> entries[] = {OX_MACHINE_NAMES(OX_ENTRY)};
#undef OX_ENTRY
    return entries;
}
