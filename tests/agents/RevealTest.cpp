// The build-driven reveal: station lines, car-park levels, entrances, lounges, and the per-station
// show and hide lists, including a burst of messages in one frame.

#include "src/agents/reveal/LvUpTargets.h"
#include "src/agents/routes/TargetArea.h"
#include "src/agents/routes/TargetGroup.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "src/state/StateTypes.h"
#include "tests/agents/AgentsFixture.h"

namespace agentstest {
namespace {

// Joins n scene objects with commas and puts no brackets around them, so the result is pasted
// inside a "children" array. Points("A", 2) gives the objects A0 and A1; an n of zero gives an
// empty string, which still leaves a valid empty array.
std::string Points(const std::string& prefix, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(i ? ", " : "") + R"({"name": ")" + prefix + std::to_string(i) + R"(", "components": [{"type": "TargetPoint"}]})";
    return s;
}

class RevealTest : public AgentsTest {
protected:
    // The state types have to be in the registry before Make loads a scene, because the hub's
    // GlobalData component is created from its type name in the JSON.
    void SetUp() override {
        AgentsTest::SetUp();
        RegisterStateTypes(registry);
    }
    // The hub is written first and followed by a comma, so objects must hold at least one object
    // or the JSON is malformed. The save domain is replaced after the load, so a test fills in its
    // levels and purchases after calling Make.
    void Make(const std::string& objects) {
        LoadScene(R"([{"name": "Hub", "components": [{"type": "GlobalData"}]}, )" + objects + "]", false);
        hub = GlobalData::Instance;
        hub->saveDomain = std::make_shared<GameDataDomain>();
    }
    // The search takes in inactive objects, since a hidden point is often the one asked about. It
    // reads the object's own active flag, whatever its parents do. An unknown name is recorded as
    // a failure, so a mistyped name inside EXPECT_FALSE cannot pass unnoticed.
    bool On(const std::string& name) {
        for (TargetBase* t : gh::Object::FindObjectsOfType<TargetBase>(true))
            if (t->gameObject()->name == name) return t->gameObject()->activeSelf();
        ADD_FAILURE() << name;
        return false;
    }
    GlobalData* hub = nullptr;
};

// The count of built lines runs through LvUpShowTargets in list order, across the border between
// the groups. A count of 2 shows A0 and A1 and uses up L1; a count of 3 adds B0, the first point
// of L2.
TEST_F(RevealTest, StationLinesFollowTheBuiltLinesAcrossTheirGroups) {
    // Four line slots of station 3 in two groups: both groups re-read their points.
    Make(R"({"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "L1", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Machine3_1"}}], "children": [)" +
         Points("A", 2) + R"(]},
        {"name": "L2", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Machine3_2"}}], "children": [)" +
         Points("B", 2) + R"(]}]},
        {"name": "Lines", "components": [{"type": "LvUpMachineTargets", "fields": {"MachineID": 3, "LvUpShowTargets": [
            {"ref": "Routes/L1/A0"}, {"ref": "Routes/L1/A1"}, {"ref": "Routes/L2/B0"}, {"ref": "Routes/L2/B1"}]}}]})");
    hub->saveDomain->upgradeDict.emplace(3, ItemUpgradeUIDomain::NewStation("Machine3", 3));
    hub->saveDomain->upgradeDict.at(3).liuShuiNum = 2;
    StepSeconds(0.2f);
    EXPECT_TRUE(On("A0"));
    EXPECT_TRUE(On("A1"));
    EXPECT_FALSE(On("B0"));
    EXPECT_EQ(Get<TargetGroupBase>("L2")->TargetList.size(), 0u);
    hub->saveDomain->upgradeDict.at(3).liuShuiNum = 3;
    // The message text names the station whose lines changed. The checks fall 0.05 and 0.15
    // seconds after it, on either side of the tenth of a second the reveal waits.
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::CreateNew, "Machine3");
    StepSeconds(0.05f);
    EXPECT_FALSE(On("B0")) << "a tenth of a second later";
    StepSeconds(0.1f);
    EXPECT_TRUE(On("B0"));
    EXPECT_FALSE(On("B1"));
    EXPECT_EQ(Get<TargetGroupBase>("L2")->TargetList.size(), 1u);
    // The count goes up to 4 here, which would show B1, but the message names a different station.
    // B1 staying hidden proves that the component compares the name and does not simply re-read
    // its count.
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::CreateNew, "Machine4");
    hub->saveDomain->upgradeDict.at(3).liuShuiNum = 4;
    StepSeconds(0.2f);
    EXPECT_FALSE(On("B1")) << "another station's message";
}

// An area lists as many groups as the car park's level: level 2 gives P1 and P2, level 3 adds P3.
// No frame is stepped between sending and checking, so the handler has to finish its work inside
// SendMessage.
TEST_F(RevealTest, CarParkLevelsShowTheirGroups) {
    Make(R"({"name": "Park", "components": [{"type": "TargetArea", "fields": {"TargetName": "ParkPD"}},
        {"type": "LvUpTargetGroups", "fields": {"TargetGroupType": "CarPark"}}], "children": [
        {"name": "P1", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_1"}}], "children": [)" + Points("a", 1) + R"(]},
        {"name": "P2", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_2"}}], "children": [)" + Points("b", 1) + R"(]},
        {"name": "P3", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ParkLV1_3"}}], "children": [)" + Points("c", 1) + R"(]}]})");
    auto* area = Get<TargetArea>("Park");
    hub->saveDomain->parkLot.lvPark = 2;
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::UpdateCarParkTargets, "");
    EXPECT_EQ(area->TargetGroupList.size(), 2u);
    hub->saveDomain->parkLot.lvPark = 3;
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::UpdateCarParkTargets, "");
    EXPECT_EQ(area->TargetGroupList.size(), 3u);
    // Going back to zero must empty the list, so the update has to take groups out as well as add
    // them.
    hub->saveDomain->parkLot.lvPark = 0;
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::UpdateCarParkTargets, "");
    EXPECT_EQ(area->TargetGroupList.size(), 0u);
}

TEST_F(RevealTest, AnEntranceIsShownHalfASecondAfterItsPurchase) {
    Make(R"({"name": "Entr", "components": [{"type": "TargetGroup", "fields": {"TargetName": "EntrMP"}},
        {"type": "LvUpTargets", "fields": {"TargetType": "Entrance"}}], "children": [)" + Points("E", 3) + "]}");
    // The three entries match the three points E0 to E2. An entrance counts as bought once its
    // isSHowBtnBuy is false, so entry 0 alone should show E0.
    hub->saveDomain->rukouList.resize(3);
    hub->saveDomain->rukouList[0].isSHowBtnBuy = false;
    StepSeconds(0.6f);
    EXPECT_TRUE(On("E0"));
    EXPECT_FALSE(On("E1"));
    hub->saveDomain->rukouList[1].isSHowBtnBuy = false;
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::CreateNewEntrance, "");
    // 0.45 seconds is just short of the half-second wait and the next 0.1 takes it to 0.55, so the
    // two checks close in on the delay from both sides.
    StepSeconds(0.45f);
    EXPECT_FALSE(On("E1"));
    StepSeconds(0.1f);
    EXPECT_TRUE(On("E1"));
    EXPECT_EQ(Get<TargetGroupBase>("Entr")->TargetList.size(), 2u);
}

TEST_F(RevealTest, ABurstOfLevelsAppliesEveryLevelsListsAndHandlersRegisterOnce) {
    // Builds one lounge with two seats: lounge("R1", 1) gives the group Lounge1 with the points
    // R1_0 and R1_1. Index has to agree with the number in the group's name and with the key used
    // in restRoomDict.
    auto lounge = [](const std::string& name, int index) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Lounge)" +
               std::to_string(index) + R"("}}, {"type": "LvUpTargets", "fields": {"TargetType": "RestRoom", "Index": )" +
               std::to_string(index) + R"(}}], "children": [)" + Points(name + "_", 2) + "]}";
    };
    // Level 3 has two entries that are not neighbours: the first hides R3 and the last shows it.
    // R3 ends up visible only if both are applied in list order.
    Make(lounge("R1", 1) + ", " + lounge("R2", 2) + ", " + lounge("R3", 3) + R"(,
        {"name": "Levels", "components": [{"type": "LvUpTargetsLevel", "fields": {"LvUpTargetsManager": [
           {"Level": 2, "ShowTargets": [{"ref": "R1"}], "HideTargets": []},
           {"Level": 3, "ShowTargets": [{"ref": "R2"}], "HideTargets": [{"ref": "R3"}]},
           {"Level": 5, "ShowTargets": [], "HideTargets": [{"ref": "R1"}]},
           {"Level": 3, "ShowTargets": [{"ref": "R3"}], "HideTargets": []}]}}]})");
    // The seat counts are zero during the first frame and two afterwards, with no message
    // announcing the change. Two covers both points of a lounge, so R2_1 can be shown as well as
    // R2_0.
    for (int r = 1; r <= 3; ++r) hub->saveDomain->restRoomDict[r].shouHJNum = 0;
    Step();
    for (int r = 1; r <= 3; ++r) hub->saveDomain->restRoomDict[r].shouHJNum = 2;
    gh::SceneObject* levels = gh::SceneObject::Find("Levels");
    levels->SetActive(false);
    levels->SetActive(true);  // enabled again: still one handler
    auto& bus = Oxbow::OxMessageT::Instance();
    EXPECT_EQ(bus.ListenerCount("switchLevel"), 1u);
    // All three messages go out before a frame runs. Level 4 has no entry, so a handler that
    // remembered just the newest level would show nothing at all.
    for (const char* n : {"2", "3", "4"}) bus.SendMessage(TypeOfMessage::switchLevel, n);
    StepSeconds(0.15f);
    EXPECT_TRUE(On("R1_0")) << "level 2's list ran, not only the last message's";
    EXPECT_TRUE(On("R2_1"));
    EXPECT_TRUE(On("R3_0")) << "both entries of level 3, in order: hidden, then shown";
    // Hiding R1 must also empty the group's TargetList; otherwise agents could still be handed a
    // seat that is no longer visible.
    bus.SendMessage(TypeOfMessage::switchLevel, "5");
    StepSeconds(0.15f);
    EXPECT_FALSE(On("R1_0"));
    EXPECT_EQ(Get<TargetGroupBase>("R1")->TargetList.size(), 0u);
}

}  // namespace
}  // namespace agentstest
