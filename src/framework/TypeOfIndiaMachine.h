#pragma once
// The second map's station and line-slot names, the same names and numbers as MachineType
// (see MachineNames.h). A slot's name is its car-body hand-over bus key on the second map.

#include <span>

#include "engine/reflect/EnumInfo.h"
#include "src/framework/MachineNames.h"

enum class TypeOfIndiaMachine { OX_MACHINE_NAMES(OX_MACHINE_ENUM_VALUE) };

std::span<const gh::EnumEntry<TypeOfIndiaMachine>> DescribeEnum(TypeOfIndiaMachine*);
