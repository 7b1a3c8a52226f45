#pragma once
// The agents' kinds, states and animation clips.

#include <cstdint>
#include <span>

#include "engine/reflect/EnumInfo.h"

// Agent kinds (the template names start with the kind's name, followed by the skin number).
enum class AIEnum : std::int32_t {
    TestCar = 0,
    TestPassenger = 1,
    Passenger = 3,
    Car = 4,
    LSG = 5,
    Passenger2 = 6,
    CarGuid = 7,
    indiarw = 8,
    PassengerVip = 9,
};
std::span<const gh::EnumEntry<AIEnum>> DescribeEnum(AIEnum*);

// What an agent is doing on its route.
enum class AIStateEnum : std::int32_t {
    Waiting = 0,    // nothing to walk to, or standing
    ToTarget = 1,   // on its way to the point handed to it
    ToRealPos = 2,  // on its way to its place in a queue
    ToNextPos = 3,  // moving up one place in a queue
    None = 4,
};
std::span<const gh::EnumEntry<AIStateEnum>> DescribeEnum(AIStateEnum*);

// People clips; each animator state is named after its value.
enum class AnimationEnum : std::int32_t {
    zou = 0,       // walk
    daiji_01 = 1,  // idle
    daiji_02 = 2,
    caozuo = 3,    // operating a station
    zuodaiji = 4,  // seated idle
    PAO_01 = 5,    // run
    daiji_03 = 6,
    daiji_04 = 7,
    daiji_05 = 8,
    Max = 9,
};
std::span<const gh::EnumEntry<AnimationEnum>> DescribeEnum(AnimationEnum*);
