#include "src/framework/TypeOfIndiaMachine.h"

std::span<const gh::EnumEntry<TypeOfIndiaMachine>> DescribeEnum(TypeOfIndiaMachine*) {
    static constexpr gh::EnumEntry<TypeOfIndiaMachine> entries[] = {
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine1),   GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine2),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine3),   GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine4),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine5),   GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine6),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine7),   GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine8),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine9),   GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine1_1),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine1_2), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine1_3),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine1_4), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine2_1),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine2_2), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine2_3),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine2_4), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine3_1),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine3_2), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine3_3),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine3_4), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine4_1),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine4_2), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine4_3),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine4_4), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine5_1),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine5_2), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine5_3),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine5_4), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine6_1),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine6_2), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine6_3),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine6_4), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine7_1),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine7_2), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine7_3),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine7_4), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine8_1),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine8_2), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine8_3),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine8_4), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine9_1),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine9_2), GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine9_3),
        GH_ENUM_ENTRY(TypeOfIndiaMachine, Machine9_4),
    };
    return entries;
}
