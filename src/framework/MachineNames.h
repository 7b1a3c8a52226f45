#pragma once
// The 45 station and line-slot names both maps use, in number order: Machine1..Machine9
// (0..8) are the nine stations, then Machine1_1..Machine1_4 (9..12) up to
// Machine9_1..Machine9_4 (41..44), the four line slots of each station.
// OX_MACHINE_NAMES(X) expands X(name) for each, so the two maps' enumerations and their name
// tables come from this one list.

#define OX_MACHINE_NAMES(X) \
    X(Machine1) X(Machine2) X(Machine3) X(Machine4) X(Machine5) \
    X(Machine6) X(Machine7) X(Machine8) X(Machine9) X(Machine1_1) \
    X(Machine1_2) X(Machine1_3) X(Machine1_4) X(Machine2_1) X(Machine2_2) \
    X(Machine2_3) X(Machine2_4) X(Machine3_1) X(Machine3_2) X(Machine3_3) \
    X(Machine3_4) X(Machine4_1) X(Machine4_2) X(Machine4_3) X(Machine4_4) \
    X(Machine5_1) X(Machine5_2) X(Machine5_3) X(Machine5_4) X(Machine6_1) \
    X(Machine6_2) X(Machine6_3) X(Machine6_4) X(Machine7_1) X(Machine7_2) \
    X(Machine7_3) X(Machine7_4) X(Machine8_1) X(Machine8_2) X(Machine8_3) \
    X(Machine8_4) X(Machine9_1) X(Machine9_2) X(Machine9_3) X(Machine9_4)

#define OX_MACHINE_ENUM_VALUE(name) name,
