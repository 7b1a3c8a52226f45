/*
 * Gives the reflection code the names and values of the factory enumerations, one DescribeEnum
 * overload each. The pointer parameter is never read; its type alone selects the overload. A new
 * enumerator has to be added to its table here as well, since nothing derives the table from the
 * enum.
 */
#include "src/factory/registry/FactoryEnums.h"

std::span<const gh::EnumEntry<ProgressSpeedInSall>> DescribeEnum(ProgressSpeedInSall*) {
    using E = ProgressSpeedInSall;
    // The table is static because the returned span only points at it and would dangle on a local
    // array.
    static constexpr gh::EnumEntry<E> entries[] = {
        GH_ENUM_ENTRY(E, Link_1), GH_ENUM_ENTRY(E, Link_2), GH_ENUM_ENTRY(E, Link_3),
        GH_ENUM_ENTRY(E, Link_4), GH_ENUM_ENTRY(E, Link_5), GH_ENUM_ENTRY(E, Link_6),
        GH_ENUM_ENTRY(E, Link_7), GH_ENUM_ENTRY(E, Link_8), GH_ENUM_ENTRY(E, Link_9),
        GH_ENUM_ENTRY(E, Max),
    };
    return entries;
}

std::span<const gh::EnumEntry<ProcessFlow>> DescribeEnum(ProcessFlow*) {
    using E = ProcessFlow;
    static constexpr gh::EnumEntry<E> entries[] = {
        GH_ENUM_ENTRY(E, Flow_1), GH_ENUM_ENTRY(E, Flow_2), GH_ENUM_ENTRY(E, Flow_3),
        GH_ENUM_ENTRY(E, Flow_4), GH_ENUM_ENTRY(E, Flow_5), GH_ENUM_ENTRY(E, Flow_6),
        GH_ENUM_ENTRY(E, Flow_7), GH_ENUM_ENTRY(E, Flow_8), GH_ENUM_ENTRY(E, Flow_9),
        GH_ENUM_ENTRY(E, Max),
    };
    return entries;
}

// Unlike the two stage enumerations, this one has no Max entry: its nine values are all counters.
std::span<const gh::EnumEntry<AreaMachineCount>> DescribeEnum(AreaMachineCount*) {
    using E = AreaMachineCount;
    static constexpr gh::EnumEntry<E> entries[] = {
        GH_ENUM_ENTRY(E, Area1_Count), GH_ENUM_ENTRY(E, Area2_Count), GH_ENUM_ENTRY(E, Area3_Count),
        GH_ENUM_ENTRY(E, Area4_Count), GH_ENUM_ENTRY(E, Area5_Count), GH_ENUM_ENTRY(E, Area6_Count),
        GH_ENUM_ENTRY(E, Area7_Count), GH_ENUM_ENTRY(E, Area8_Count), GH_ENUM_ENTRY(E, Area9_Count),
    };
    return entries;
}

// Build is 0, so a zero value reads as built, not as unbuilt.
std::span<const gh::EnumEntry<BuildState>> DescribeEnum(BuildState*) {
    static constexpr gh::EnumEntry<BuildState> entries[] = {
        GH_ENUM_ENTRY(BuildState, Build),
        GH_ENUM_ENTRY(BuildState, unBuild),
    };
    return entries;
}
