#pragma once
// The second map's station and line-slot names, the same names and numbers as MachineType:
// Machine1..Machine9 the stations, Machine1_1..Machine9_4 their line slots. A slot's name is its
// car-body hand-over bus key on the second map.

#include <span>

#include "engine/reflect/EnumInfo.h"

enum class TypeOfIndiaMachine {
    Machine1 = 0,
    Machine2 = 1,
    Machine3 = 2,
    Machine4 = 3,
    Machine5 = 4,
    Machine6 = 5,
    Machine7 = 6,
    Machine8 = 7,
    Machine9 = 8,
    Machine1_1 = 9,
    Machine1_2 = 10,
    Machine1_3 = 11,
    Machine1_4 = 12,
    Machine2_1 = 13,
    Machine2_2 = 14,
    Machine2_3 = 15,
    Machine2_4 = 16,
    Machine3_1 = 17,
    Machine3_2 = 18,
    Machine3_3 = 19,
    Machine3_4 = 20,
    Machine4_1 = 21,
    Machine4_2 = 22,
    Machine4_3 = 23,
    Machine4_4 = 24,
    Machine5_1 = 25,
    Machine5_2 = 26,
    Machine5_3 = 27,
    Machine5_4 = 28,
    Machine6_1 = 29,
    Machine6_2 = 30,
    Machine6_3 = 31,
    Machine6_4 = 32,
    Machine7_1 = 33,
    Machine7_2 = 34,
    Machine7_3 = 35,
    Machine7_4 = 36,
    Machine8_1 = 37,
    Machine8_2 = 38,
    Machine8_3 = 39,
    Machine8_4 = 40,
    Machine9_1 = 41,
    Machine9_2 = 42,
    Machine9_3 = 43,
    Machine9_4 = 44,
};

std::span<const gh::EnumEntry<TypeOfIndiaMachine>> DescribeEnum(TypeOfIndiaMachine*);
