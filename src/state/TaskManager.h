#pragma once
// TaskManager: decides from the current map's record whether a task is done and how far it has
// come. Stateless and static. A task is recognised by words in its texts: its type ("建造" build,
// "升级" level up, "生产" make), its description and its object. Progress runs from 0 to 1 and
// is passed in by the caller; where a check cannot tell, the caller's value stays.

#include <cstdint>
#include <string_view>

#include "src/data/TaskData.h"

class TaskManager {
public:
    TaskManager() = delete;

    // False, progress unchanged, for no task, no record or a type of no known kind.
    static bool IsDone(const TaskData* task, float& sVal);

    static bool DealBuild(const TaskData& task, float& sVal);
    static bool DealLevelUp(const TaskData& task, float& sVal);
    static bool DealMake(const TaskData& task, float& sVal);

    // Station `station` is bought.
    static bool BuildUpgradeItem(float& sVal, std::int32_t station);
    // As many furnished lounges as the description asks for.
    static bool BuildRest(std::string_view description, float& sVal);
    // As many bought entrances as the description asks for.
    static bool BuildRuKou(std::string_view description, float& sVal);
    static bool RuKou(std::int32_t count, float& sVal);
    // `count` parts made at station `station`.
    static bool MakeUpgradeItem(std::int32_t count, float& sVal, std::int32_t station);

    // The number written next to `word` in `text` (right after it, else right before it); 0
    // when there is none. "休息室2升到10级" names lounge 2.
    static std::int32_t NumberNextTo(std::string_view text, std::string_view word);
};
