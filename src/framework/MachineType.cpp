#include "src/framework/MachineType.h"

std::span<const gh::EnumEntry<MachineType>> DescribeEnum(MachineType*) {
    static constexpr gh::EnumEntry<MachineType> entries[] = {
        GH_ENUM_ENTRY(MachineType, Machine1),   GH_ENUM_ENTRY(MachineType, Machine2),
        GH_ENUM_ENTRY(MachineType, Machine3),   GH_ENUM_ENTRY(MachineType, Machine4),
        GH_ENUM_ENTRY(MachineType, Machine5),   GH_ENUM_ENTRY(MachineType, Machine6),
        GH_ENUM_ENTRY(MachineType, Machine7),   GH_ENUM_ENTRY(MachineType, Machine8),
        GH_ENUM_ENTRY(MachineType, Machine9),   GH_ENUM_ENTRY(MachineType, Machine1_1),
        GH_ENUM_ENTRY(MachineType, Machine1_2), GH_ENUM_ENTRY(MachineType, Machine1_3),
        GH_ENUM_ENTRY(MachineType, Machine1_4), GH_ENUM_ENTRY(MachineType, Machine2_1),
        GH_ENUM_ENTRY(MachineType, Machine2_2), GH_ENUM_ENTRY(MachineType, Machine2_3),
        GH_ENUM_ENTRY(MachineType, Machine2_4), GH_ENUM_ENTRY(MachineType, Machine3_1),
        GH_ENUM_ENTRY(MachineType, Machine3_2), GH_ENUM_ENTRY(MachineType, Machine3_3),
        GH_ENUM_ENTRY(MachineType, Machine3_4), GH_ENUM_ENTRY(MachineType, Machine4_1),
        GH_ENUM_ENTRY(MachineType, Machine4_2), GH_ENUM_ENTRY(MachineType, Machine4_3),
        GH_ENUM_ENTRY(MachineType, Machine4_4), GH_ENUM_ENTRY(MachineType, Machine5_1),
        GH_ENUM_ENTRY(MachineType, Machine5_2), GH_ENUM_ENTRY(MachineType, Machine5_3),
        GH_ENUM_ENTRY(MachineType, Machine5_4), GH_ENUM_ENTRY(MachineType, Machine6_1),
        GH_ENUM_ENTRY(MachineType, Machine6_2), GH_ENUM_ENTRY(MachineType, Machine6_3),
        GH_ENUM_ENTRY(MachineType, Machine6_4), GH_ENUM_ENTRY(MachineType, Machine7_1),
        GH_ENUM_ENTRY(MachineType, Machine7_2), GH_ENUM_ENTRY(MachineType, Machine7_3),
        GH_ENUM_ENTRY(MachineType, Machine7_4), GH_ENUM_ENTRY(MachineType, Machine8_1),
        GH_ENUM_ENTRY(MachineType, Machine8_2), GH_ENUM_ENTRY(MachineType, Machine8_3),
        GH_ENUM_ENTRY(MachineType, Machine8_4), GH_ENUM_ENTRY(MachineType, Machine9_1),
        GH_ENUM_ENTRY(MachineType, Machine9_2), GH_ENUM_ENTRY(MachineType, Machine9_3),
        GH_ENUM_ENTRY(MachineType, Machine9_4),
    };
    return entries;
}
