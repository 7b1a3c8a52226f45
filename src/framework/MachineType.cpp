#include "src/framework/MachineType.h"

std::span<const gh::EnumEntry<MachineType>> DescribeEnum(MachineType*) {
#define OX_ENTRY(name) GH_ENUM_ENTRY(MachineType, name),
    static constexpr gh::EnumEntry<MachineType> entries[] = {OX_MACHINE_NAMES(OX_ENTRY)};
#undef OX_ENTRY
    return entries;
}
