#include "src/agents/AgentEnums.h"

std::span<const gh::EnumEntry<AIEnum>> DescribeEnum(AIEnum*) {
    static constexpr gh::EnumEntry<AIEnum> entries[] = {
        GH_ENUM_ENTRY(AIEnum, TestCar), GH_ENUM_ENTRY(AIEnum, TestPassenger), GH_ENUM_ENTRY(AIEnum, Passenger),
        GH_ENUM_ENTRY(AIEnum, Car),     GH_ENUM_ENTRY(AIEnum, LSG),           GH_ENUM_ENTRY(AIEnum, Passenger2),
        GH_ENUM_ENTRY(AIEnum, CarGuid), GH_ENUM_ENTRY(AIEnum, indiarw),       GH_ENUM_ENTRY(AIEnum, PassengerVip),
    };
    return entries;
}

std::span<const gh::EnumEntry<AIStateEnum>> DescribeEnum(AIStateEnum*) {
    static constexpr gh::EnumEntry<AIStateEnum> entries[] = {
        GH_ENUM_ENTRY(AIStateEnum, Waiting),   GH_ENUM_ENTRY(AIStateEnum, ToTarget),
        GH_ENUM_ENTRY(AIStateEnum, ToRealPos), GH_ENUM_ENTRY(AIStateEnum, ToNextPos),
        GH_ENUM_ENTRY(AIStateEnum, None),
    };
    return entries;
}

std::span<const gh::EnumEntry<AnimationEnum>> DescribeEnum(AnimationEnum*) {
    static constexpr gh::EnumEntry<AnimationEnum> entries[] = {
        GH_ENUM_ENTRY(AnimationEnum, zou),      GH_ENUM_ENTRY(AnimationEnum, daiji_01),
        GH_ENUM_ENTRY(AnimationEnum, daiji_02), GH_ENUM_ENTRY(AnimationEnum, caozuo),
        GH_ENUM_ENTRY(AnimationEnum, zuodaiji), GH_ENUM_ENTRY(AnimationEnum, PAO_01),
        GH_ENUM_ENTRY(AnimationEnum, daiji_03), GH_ENUM_ENTRY(AnimationEnum, daiji_04),
        GH_ENUM_ENTRY(AnimationEnum, daiji_05), GH_ENUM_ENTRY(AnimationEnum, Max),
    };
    return entries;
}
