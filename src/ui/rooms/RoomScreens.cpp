/*
 * Gives three room screens the fixed tables their shared base, RoomScreenCore, is constructed
 * with, and keeps each screen's static InstanceK in step with the object's life. A constructor
 * passes Family() to the base, Awake publishes the object and OnDestroy withdraws it. The gym
 * screen can also append a blank record to the map that Records() returns.
 */
#include "src/ui/rooms/RoomScreens.h"

#include "src/state/GlobalData.h"

// ---- first map's lounges ----

const RoomFamily& Canvas_restUI::Family() {
    // Built on the first call, which may come from a constructor, so it does not depend on the
    // order in which other files set up their statics. The reference stays valid until the program
    // ends.
    static const RoomFamily family{
        "Canvas_restUI",
        1,
        false,
        "休息室",
        "UpdateProgressTime10",
        false,
        false,
        RoomOccupancy::LoungeUsed,
        {
            {"UnlockFirstLoungePlus", "firstLoungePlus1", "CreateNewLoungeFirst", "LFBox", "LoungeFirstStateDic"},
            {"UnlockSecondLoungePlus", "secondLoungePlus1", "CreateNewLoungeSecond", "LSBox", "LoungeSecondStateDic"},
            {"UnlockThirdLoungePlus", "thirdLoungePlus1", "CreateNewLoungeThird", "LTBox", "LoungeThirdStateDic"},
        },
    };
    return family;
}

void Canvas_restUI::Awake() {
    // Set before the base Awake, so code reached from there can already find this screen.
    InstanceK = this;
    RoomScreenCore::Awake();
}

void Canvas_restUI::OnDestroy() {
    // If a newer screen has already taken InstanceK, destroying the old one must not clear it.
    if (InstanceK == this) InstanceK = nullptr;
}

void Canvas_restUI::Describe(gh::TypeBuilder<Canvas_restUI>& t) {
    DescribeCore(t, false);
    t.Method("SetShoWhichRest", &Canvas_restUI::SetShoWhichRest);
}

// ---- second map's lounges ----

const RoomFamily& Canvas_RestUIMap2::Family() {
    // The fourth row breaks the pattern of the others: its second name has no trailing 1 and its
    // box is ILFBox. Copy these names exactly; they can't be derived from the room number.
    static const RoomFamily family{
        "Canvas_RestUIMap2",
        2,
        false,
        "休息室",
        "UpdateProgressTime10",
        true,
        false,
        RoomOccupancy::LoungeVisitors,
        {
            {"UnlockFirstLoungePlus", "firstLoungePlus1", "CreateNewLoungeFirst", "LFBox", "IndiaLoungeFirstStateDic"},
            {"UnlockSecondLoungePlus", "secondLoungePlus1", "CreateNewLoungeSecond", "LSBox",
             "IndiaLoungeSecondStateDic"},
            {"UnlockThirdLoungePlus", "thirdLoungePlus1", "CreateNewLoungeThird", "LTBox", "IndiaLoungeThirdStateDic"},
            {"UnlockFourthLoungePlus", "fourthLoungePlus", "CreateNewLoungeFourth", "ILFBox",
             "IndiaLoungeFourthStateDic"},
        },
    };
    return family;
}

void Canvas_RestUIMap2::Awake() {
    InstanceK = this;
    RoomScreenCore::Awake();
}

void Canvas_RestUIMap2::OnDestroy() {
    if (InstanceK == this) InstanceK = nullptr;
}

void Canvas_RestUIMap2::Describe(gh::TypeBuilder<Canvas_RestUIMap2>& t) {
    DescribeCore(t, true);
    t.Method("SetShoWhichRest", &Canvas_RestUIMap2::SetShoWhichRest);
}

// ---- first map's gym rooms ----

const RoomFamily& Canvas_GymUI::Family() {
    static const RoomFamily family{
        "Canvas_GymUI",
        1,
        true,
        "健身房",
        "UpdateProgressTime20",
        false,
        true,
        RoomOccupancy::GymUsed,
        {
            {"UnlockFirstFPlus", "firstFPlus1", "CreateNewFFApparatus", "FFRoomApparatus", "FFRoomStateDic"},
            {"UnlockSecondFPlus", "secondPlus1", "CreateNewSFApparatus", "SFRoomApparatus", "SFRoomStateDic"},
        },
    };
    return family;
}

void Canvas_GymUI::Awake() {
    InstanceK = this;
    RoomScreenCore::Awake();
}

void Canvas_GymUI::OnDestroy() {
    if (InstanceK == this) InstanceK = nullptr;
}

// The key is the record count plus one, which fits keys running from 1 without gaps: records 1 and
// 2 give key 3. Does nothing when there is no record map.
void Canvas_GymUI::CreateNewRestRoom() {
    if (auto* records = Records()) {
        const std::int32_t key = static_cast<std::int32_t>(records->size()) + 1;
        RestUIDomain made;
        // emplace doesn't overwrite. With keys 1 and 3 the new key is 3 again, so the old record
        // stays and a warning is logged.
        if (!records->emplace(key, made).second)
            gh::Log::Warning("Canvas_GymUI: a gym room record " + std::to_string(key) + " exists already; kept");
    }
}

void Canvas_GymUI::Describe(gh::TypeBuilder<Canvas_GymUI>& t) {
    DescribeCore(t, false);
    t.Method("SetShoWhichGym", &Canvas_GymUI::SetShoWhichGym).Method("CreateNewRestRoom", &Canvas_GymUI::CreateNewRestRoom);
}
