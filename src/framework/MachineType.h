#pragma once
// The first map's station and line-slot names (see MachineNames.h). A slot's name is its
// car-body hand-over bus key; a station's name is the payload of CreateNew.

#include <span>

#include "engine/reflect/EnumInfo.h"
#include "src/framework/MachineNames.h"

enum class MachineType { OX_MACHINE_NAMES(OX_MACHINE_ENUM_VALUE) };

std::span<const gh::EnumEntry<MachineType>> DescribeEnum(MachineType*);
