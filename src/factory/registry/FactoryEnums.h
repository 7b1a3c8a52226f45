#pragma once
// Enumerations of the factory floor shared by both maps: a car body's stage on the line (what it
// accepts next and what it sells for), the per-station counters of the first map, and the
// unused holder of the second map's key enumerations.

#include <span>

#include "engine/reflect/EnumInfo.h"

// Stations a car body has passed: Link_1 is heading for station 1, Max has passed all nine.
// The number is what the sale prices.
enum class ProgressSpeedInSall {
    Link_1,
    Link_2,
    Link_3,
    Link_4,
    Link_5,
    Link_6,
    Link_7,
    Link_8,
    Link_9,
    Max
};
std::span<const gh::EnumEntry<ProgressSpeedInSall>> DescribeEnum(ProgressSpeedInSall*);

// The second map's twin of ProgressSpeedInSall for the stations it accepts.
enum class ProcessFlow { Flow_1, Flow_2, Flow_3, Flow_4, Flow_5, Flow_6, Flow_7, Flow_8, Flow_9, Max };
std::span<const gh::EnumEntry<ProcessFlow>> DescribeEnum(ProcessFlow*);

// Which first-map station counter GetAreaMachineCount reads.
enum class AreaMachineCount {
    Area1_Count,
    Area2_Count,
    Area3_Count,
    Area4_Count,
    Area5_Count,
    Area6_Count,
    Area7_Count,
    Area8_Count,
    Area9_Count
};
std::span<const gh::EnumEntry<AreaMachineCount>> DescribeEnum(AreaMachineCount*);

// Shown or not, for every buildable object of a factory scene.
enum class BuildState { Build = 0, unBuild = 1 };
std::span<const gh::EnumEntry<BuildState>> DescribeEnum(BuildState*);
