/*
 * Keeps the occupancy numbers in GlobalData up to date. ActionAICounter::UpdateCount picks the
 * number by AICounterType and either moves it by one or overwrites it with a given count; a
 * negative count means none was given. Rest rooms on the second map are different:
 * OccupyTargetCounter, found on the parent object, recounts the taken seats while the given count
 * is stored separately. Without a GlobalData instance no shared number changes.
 */
#include "src/agents/Children.h"
#include "src/agents/actions/ActionAICounter.h"

// The pointer parameter is never read; its type alone selects this overload for AICounterEnum.
std::span<const gh::EnumEntry<AICounterEnum>> DescribeEnum(AICounterEnum*) {
    // The array is static because the returned span only points at it and must outlive the call.
    static constexpr gh::EnumEntry<AICounterEnum> entries[] = {
        GH_ENUM_ENTRY(AICounterEnum, CarPark),
        GH_ENUM_ENTRY(AICounterEnum, Wordrabe),
        GH_ENUM_ENTRY(AICounterEnum, GymRoom1),
        GH_ENUM_ENTRY(AICounterEnum, GymRoom2),
        GH_ENUM_ENTRY(AICounterEnum, RestRoom1),
        GH_ENUM_ENTRY(AICounterEnum, RestRoom2),
        GH_ENUM_ENTRY(AICounterEnum, RestRoom3),
        GH_ENUM_ENTRY(AICounterEnum, Entrance1),
        GH_ENUM_ENTRY(AICounterEnum, Entrance2),
        GH_ENUM_ENTRY(AICounterEnum, Entrance3),
        GH_ENUM_ENTRY(AICounterEnum, Entrance4),
        GH_ENUM_ENTRY(AICounterEnum, Entrance5),
        GH_ENUM_ENTRY(AICounterEnum, Machine1_1),
        GH_ENUM_ENTRY(AICounterEnum, Machine2_1),
        GH_ENUM_ENTRY(AICounterEnum, Machine3_1),
        GH_ENUM_ENTRY(AICounterEnum, Machine4_1),
        GH_ENUM_ENTRY(AICounterEnum, Machine5_1),
        GH_ENUM_ENTRY(AICounterEnum, Machine6_1),
        GH_ENUM_ENTRY(AICounterEnum, Machine7_1),
        GH_ENUM_ENTRY(AICounterEnum, Machine8_1),
        GH_ENUM_ENTRY(AICounterEnum, Machine9_1),
        GH_ENUM_ENTRY(AICounterEnum, Machine1_2),
        GH_ENUM_ENTRY(AICounterEnum, Machine1_3),
        GH_ENUM_ENTRY(AICounterEnum, Machine1_4),
        GH_ENUM_ENTRY(AICounterEnum, Machine2_2),
        GH_ENUM_ENTRY(AICounterEnum, Machine2_3),
        GH_ENUM_ENTRY(AICounterEnum, Machine2_4),
        GH_ENUM_ENTRY(AICounterEnum, Machine3_2),
        GH_ENUM_ENTRY(AICounterEnum, Machine3_3),
        GH_ENUM_ENTRY(AICounterEnum, Machine3_4),
        GH_ENUM_ENTRY(AICounterEnum, Machine4_2),
        GH_ENUM_ENTRY(AICounterEnum, Machine4_3),
        GH_ENUM_ENTRY(AICounterEnum, Machine4_4),
        GH_ENUM_ENTRY(AICounterEnum, Machine5_2),
        GH_ENUM_ENTRY(AICounterEnum, Machine5_3),
        GH_ENUM_ENTRY(AICounterEnum, Machine5_4),
        GH_ENUM_ENTRY(AICounterEnum, Machine6_2),
        GH_ENUM_ENTRY(AICounterEnum, Machine6_3),
        GH_ENUM_ENTRY(AICounterEnum, Machine6_4),
        GH_ENUM_ENTRY(AICounterEnum, Machine7_2),
        GH_ENUM_ENTRY(AICounterEnum, Machine7_3),
        GH_ENUM_ENTRY(AICounterEnum, Machine7_4),
        GH_ENUM_ENTRY(AICounterEnum, Machine8_2),
        GH_ENUM_ENTRY(AICounterEnum, Machine8_3),
        GH_ENUM_ENTRY(AICounterEnum, Machine8_4),
        GH_ENUM_ENTRY(AICounterEnum, Machine9_2),
        GH_ENUM_ENTRY(AICounterEnum, Machine9_3),
        GH_ENUM_ENTRY(AICounterEnum, Machine9_4),
        GH_ENUM_ENTRY(AICounterEnum, RestRoom4),
    };
    return entries;
}

#include "engine/core/Log.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetQueue.h"
#include "src/state/GlobalData.h"

namespace {

// Without a saveMultiDomain the answer is false, so rest rooms are then counted the first map's
// way.
bool OnSecondMap(const GlobalData& hub) { return hub.saveMultiDomain && hub.saveMultiDomain->sceneNum == 2; }

// Returns the address so that callers can add to the number or overwrite it. Anything outside 1 to
// 4, including the 0 that RestRoomNumber gives for other kinds, yields nullptr.
std::int32_t* RestRoomUsed(GlobalData& hub, int n) {
    switch (n) {
        case 1: return &hub.UsedRestRoom1;
        case 2: return &hub.UsedRestRoom2;
        case 3: return &hub.UsedRestRoom3;
        case 4: return &hub.UsedRestRoom4;
        default: return nullptr;
    }
}

// The second map's other rest room number: UpdateCount stores the given count here, while the
// seats in use go to RestRoomUsed.
std::int32_t* RestRoomCount(GlobalData& hub, int n) {
    switch (n) {
        case 1: return &hub.RestRoom1AICount;
        case 2: return &hub.RestRoom2AICount;
        case 3: return &hub.RestRoom3AICount;
        case 4: return &hub.RestRoom4AICount;
        default: return nullptr;
    }
}

// 0 means the type is not a rest room. The cases are listed by name because RestRoom4's value
// doesn't follow the other three.
int RestRoomNumber(AICounterEnum t) {
    switch (t) {
        case AICounterEnum::RestRoom1: return 1;
        case AICounterEnum::RestRoom2: return 2;
        case AICounterEnum::RestRoom3: return 3;
        case AICounterEnum::RestRoom4: return 4;
        default: return 0;
    }
}

// Both station (1 to 9) and slot (1 to 4) count from one and are not checked here; StoreCounter's
// value ranges keep them within the table.
std::int32_t* StationSlot(GlobalData& hub, int station, int slot) {
    std::int32_t* rows[9][4] = {
        {&hub.UsedMachine1_1, &hub.UsedMachine1_2, &hub.UsedMachine1_3, &hub.UsedMachine1_4},
        {&hub.UsedMachine2_1, &hub.UsedMachine2_2, &hub.UsedMachine2_3, &hub.UsedMachine2_4},
        {&hub.UsedMachine3_1, &hub.UsedMachine3_2, &hub.UsedMachine3_3, &hub.UsedMachine3_4},
        {&hub.UsedMachine4_1, &hub.UsedMachine4_2, &hub.UsedMachine4_3, &hub.UsedMachine4_4},
        {&hub.UsedMachine5_1, &hub.UsedMachine5_2, &hub.UsedMachine5_3, &hub.UsedMachine5_4},
        {&hub.UsedMachine6_1, &hub.UsedMachine6_2, &hub.UsedMachine6_3, &hub.UsedMachine6_4},
        {&hub.UsedMachine7_1, &hub.UsedMachine7_2, &hub.UsedMachine7_3, &hub.UsedMachine7_4},
        {&hub.UsedMachine8_1, &hub.UsedMachine8_2, &hub.UsedMachine8_3, &hub.UsedMachine8_4},
        {&hub.UsedMachine9_1, &hub.UsedMachine9_2, &hub.UsedMachine9_3, &hub.UsedMachine9_4},
    };
    return rows[station - 1][slot - 1];
}

// The stored counter of an entrance or a station slot, or nullptr for other kinds.
std::int32_t* StoreCounter(GlobalData& hub, AICounterEnum t) {
    const int v = static_cast<int>(t);
    switch (t) {
        case AICounterEnum::Entrance1: return &hub.UsedEntrance1;
        case AICounterEnum::Entrance2: return &hub.UsedEntrance2;
        case AICounterEnum::Entrance3: return &hub.UsedEntrance3;
        case AICounterEnum::Entrance4: return &hub.UsedEntrance4;
        case AICounterEnum::Entrance5: return &hub.UsedEntrance5;
        default: break;
    }
    // The first slots are numbered station by station: Machine3_1 is 14, so 14 - 11 gives station
    // 3.
    if (v >= 12 && v <= 20) return StationSlot(hub, v - 11, 1);       // Machine1_1 .. Machine9_1
    // Slots 2 to 4 follow in threes per station. Machine2_3 is 25: 4 / 3 + 1 gives station 2 and 4
    // % 3 + 2 gives slot 3.
    if (v >= 21 && v <= 47) return StationSlot(hub, (v - 21) / 3 + 1, (v - 21) % 3 + 2);
    return nullptr;
}

}  // namespace

void OccupyTargetCounter::Awake() {
    // Cleared first so that a second call can't list a seat twice.
    TargetList.clear();
    for (gh::Transform* child : ChildrenOf(*gameObject()))
        if (TargetBase* t = child->gameObject()->GetComponent<TargetBase>()) TargetList.emplace_back(t);
}

// Recounts from nothing rather than adding steps, so a missed reach or leave can't leave the
// number wrong. References that no longer resolve are skipped, and occupyCount is updated even
// when there is no GlobalData.
void OccupyTargetCounter::UpdateOccupyTargetsCount() {
    occupyCount = 0;
    for (const auto& r : TargetList)
        if (TargetBase* t = r.Get(); t && !t->IsEmpty()) ++occupyCount;
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return;
    // Stores the result only for a rest room type; with another type the count stays in
    // occupyCount alone.
    if (std::int32_t* used = RestRoomUsed(*hub, RestRoomNumber(AICounterType))) *used = occupyCount;
}

void OccupyTargetCounter::Describe(gh::TypeBuilder<OccupyTargetCounter>& t) {
    t.Base<gh::Component>().Field("AICounterType", &OccupyTargetCounter::AICounterType);
}

// Init has to come first because HookActions needs the link it finds.
void ActionAICounter::Start() {
    Init();
    isQueue = GetComponent<TargetQueue>() != nullptr;
    gh::Transform* parent = transform()->parent();
    // The seat counter is looked for on the parent only; without a parent or the component the
    // reference stays empty, which UpdateCount handles.
    occupyTargetCounter =
        gh::Ref<OccupyTargetCounter>(parent ? parent->gameObject()->GetComponent<OccupyTargetCounter>() : nullptr);
    // On a queue nothing is hooked, so single reaches and leaves don't disturb the count; it
    // changes through direct calls to UpdateCount.
    if (!isQueue) HookActions(CountReach, CountLeave);
}

void ActionAICounter::UpdateCount(bool isAdd, int count) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return;
    // Used by the running totals, which ignore count: a call with isAdd true and count 5 still
    // adds 1.
    const int step = isAdd ? 1 : -1;
    switch (AICounterType) {
        case AICounterEnum::CarPark: hub->usedCarNum += step; return;
        case AICounterEnum::Wordrabe: hub->UsedGYSBox += step; return;
        case AICounterEnum::GymRoom1: hub->UsedGymRoom1 += step; return;
        case AICounterEnum::GymRoom2: hub->UsedGymRoom2 += step; return;
        default: break;
    }
    // A nonzero room is 1 to 4, so the rest room lookups below can't return nullptr.
    if (const int room = RestRoomNumber(AICounterType)) {
        if (!OnSecondMap(*hub)) {
            *RestRoomUsed(*hub, room) += step;
            return;
        }
        if (count < 0) return;  // a reach or leave outside the lounge's queue
        // Seats are recounted before the given count is stored. A missing seat counter is logged
        // once per action and doesn't stop the count from being stored.
        if (OccupyTargetCounter* occupy = occupyTargetCounter.Get()) {
            occupy->UpdateOccupyTargetsCount();
        } else if (!noOccupyLogged_) {
            noOccupyLogged_ = true;
            gh::Log::Warning("ActionAICounter at " + gameObject()->name +
                             ": a lounge counter without OccupyTargetCounter keeps its seat count");
        }
        *RestRoomCount(*hub, room) = count;
        return;
    }
    // Entrances and station slots hold the last count given, so isAdd has no effect on them.
    if (std::int32_t* stored = StoreCounter(*hub, AICounterType)) {
        if (count >= 0) *stored = count;  // reach and leave outside a queue give no count
    }
}

void ActionAICounter::Describe(gh::TypeBuilder<ActionAICounter>& t) {
    t.Base<ActionBase>()
        .Field("AICounterType", &ActionAICounter::AICounterType)
        .Field("CountReach", &ActionAICounter::CountReach)
        .Field("CountLeave", &ActionAICounter::CountLeave);
}
