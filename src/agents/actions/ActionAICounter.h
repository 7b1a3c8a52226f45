/*
 * Declares the counter kinds and the two components that feed them. A reach or leave passes
 * through ActionAICounter to UpdateCount with -1, while a caller that knows a count passes it
 * directly. For second-map rest rooms, UpdateCount also has the parent's OccupyTargetCounter
 * recount its seats.
 */
#pragma once
// Occupancy counters the screens read: ActionAICounter adds and subtracts as agents reach and leave
// its point, or stores the length of the queue it sits on; OccupyTargetCounter counts a second-map
// lounge's occupied seats.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/EnumInfo.h"
#include "src/agents/actions/ActionBase.h"

class TargetBase;

// The station values are used in arithmetic: 12 to 20 are the first slots of stations 1 to 9, and
// 21 to 47 are slots 2 to 4, three per station. Renumbering them would send counts to the wrong
// slot.
enum class AICounterEnum : std::int32_t {
    CarPark = 0,
    Wordrabe = 1,
    GymRoom1 = 2,
    GymRoom2 = 3,
    RestRoom1 = 4,
    RestRoom2 = 5,
    RestRoom3 = 6,
    Entrance1 = 7,
    Entrance2 = 8,
    Entrance3 = 9,
    Entrance4 = 10,
    Entrance5 = 11,
    Machine1_1 = 12,
    Machine2_1 = 13,
    Machine3_1 = 14,
    Machine4_1 = 15,
    Machine5_1 = 16,
    Machine6_1 = 17,
    Machine7_1 = 18,
    Machine8_1 = 19,
    Machine9_1 = 20,
    Machine1_2 = 21,
    Machine1_3 = 22,
    Machine1_4 = 23,
    Machine2_2 = 24,
    Machine2_3 = 25,
    Machine2_4 = 26,
    Machine3_2 = 27,
    Machine3_3 = 28,
    Machine3_4 = 29,
    Machine4_2 = 30,
    Machine4_3 = 31,
    Machine4_4 = 32,
    Machine5_2 = 33,
    Machine5_3 = 34,
    Machine5_4 = 35,
    Machine6_2 = 36,
    Machine6_3 = 37,
    Machine6_4 = 38,
    Machine7_2 = 39,
    Machine7_3 = 40,
    Machine7_4 = 41,
    Machine8_2 = 42,
    Machine8_3 = 43,
    Machine8_4 = 44,
    Machine9_2 = 45,
    Machine9_3 = 46,
    Machine9_4 = 47,
    // Lies outside the station ranges, so it is matched by name.
    RestRoom4 = 1007,
};
std::span<const gh::EnumEntry<AICounterEnum>> DescribeEnum(AICounterEnum*);

class OccupyTargetCounter : public gh::Component {
public:
    AICounterEnum AICounterType = AICounterEnum::CarPark;
    // The seats, gathered from the children in Awake.
    std::vector<gh::Ref<TargetBase>> TargetList;
    std::int32_t occupyCount = 0;

    void Awake() override;
    void UpdateOccupyTargetsCount();

    static void Describe(gh::TypeBuilder<OccupyTargetCounter>& t);
};

class ActionAICounter : public ActionBase {
public:
    AICounterEnum AICounterType = AICounterEnum::CarPark;
    bool CountReach = false;
    bool CountLeave = false;
    // Set in Start when the object also has a TargetQueue; the reach and leave hooks are then left
    // out.
    bool isQueue = false;
    // Taken from the parent in Start; may be empty.
    gh::Ref<OccupyTargetCounter> occupyTargetCounter;

    void Start() override;
    void ReachAction(OxAILerp*) override { UpdateCount(true, -1); }
    void LeaveAction(OxAILerp*) override { UpdateCount(false, -1); }
    // count -1: no count (a reach or a leave outside a queue).
    void UpdateCount(bool isAdd, int count);

    static void Describe(gh::TypeBuilder<ActionAICounter>& t);

private:
    // Limits the missing seat counter warning to one per action.
    bool noOccupyLogged_ = false;
};
