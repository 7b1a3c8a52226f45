// A worker's whole shift on a small network: entrance queue, wardrobe, a station whose clip pauses
// for it, a lounge, and out; every point free and every counter back at zero once it has gone.

#include "src/agents/actions/EffectActions.h"
#include "src/agents/links/LinkGroupSelector.h"
#include "src/agents/routes/TargetQueue.h"
#include "src/state/GlobalData.h"
#include "src/state/StateTypes.h"
#include "tests/agents/AgentsFixture.h"
#include "tests/agents/WorldFakes.h"

namespace agentstest {
namespace {

// The world fakes stand in for the station, the wardrobe clip and the effects, and record the
// calls made to them. They must be registered before the scene is loaded, since the JSON names
// them by type.
class ShiftTest : public AgentsTest {
protected:
    void SetUp() override {
        AgentsTest::SetUp();
        RegisterWorldFakes(registry);
        RegisterStateTypes(registry);
    }
};

// The agent's own route covers the entrance, the wardrobe and the station. From there
// LinkGroupMustPass on the station group sends it to the lounge, and the one on the lounge group
// sends it to the exit, where LinkDestroy removes it. Each stop has one place, so a point that is
// not given back shows up in the final checks.
TEST_F(ShiftTest, EntranceWardrobeStationLoungeAndOut) {
    LoadScene(R"([
      {"name": "Hub", "components": [{"type": "GlobalData"}]},
      {"name": "Machine", "components": [{"type": "StubStation"}]},
      {"name": "WardrobeClip", "components": [{"type": "FakeRoom"}]},
      {"name": "Effects", "components": [{"type": "FakeEffects"}]},
      {"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
        {"name": "Entr", "components": [{"type": "TargetGroup", "fields": {"TargetName": "EntrMP"}}], "children": [
          {"name": "EntrQ", "transform": {"pos": [10, 0, 0]}, "components": [
            {"type": "TargetQueue", "fields": {"ID": 301, "QueueInterval": 1}}, {"type": "LinkAutoGo", "fields": {"DelayTime": 0.3}},
            {"type": "ActionAICounter", "fields": {"AICounterType": "Entrance1"}}]}]},
        {"name": "Wardrobe", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Wardrobe"}}], "children": [
          {"name": "Box", "transform": {"pos": [20, 0, 0]}, "components": [
            {"type": "TargetPoint"}, {"type": "LinkAutoGo", "fields": {"DelayTime": 0.5}},
            {"type": "ActionAnimWardrobe", "fields": {"AnimBase": {"ref": "WardrobeClip"}}},
            {"type": "ActionAICounter", "fields": {"AICounterType": "Wordrabe", "CountReach": true, "CountLeave": true}}]}]},
        {"name": "Station", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Machine1_1"}},
            {"type": "LinkGroupMustPass", "fields": {"NextTargetGroupList": [{"ref": "Routes/Lounge"}]}}], "children": [
          {"name": "Work", "transform": {"pos": [30, 0, 0]}, "components": [
            {"type": "TargetPoint"}, {"type": "LinkGroupSelector", "fields": {"WaitingTime": -1}},
            {"type": "ActionAnimMachine", "fields": {"AnimMachine": {"ref": "Machine"}}},
            {"type": "ActionEffectProgress", "fields": {"ID": 1}}, {"type": "ActionNPCEffect", "fields": {"NPCEffect_": {"ref": "Machine"}}}]}]},
        {"name": "Lounge", "components": [{"type": "TargetGroup", "fields": {"TargetName": "Lounge1"}},
            {"type": "LinkGroupMustPass", "fields": {"NextTargetGroupList": [{"ref": "Routes/Exit"}]}}], "children": [
          {"name": "Seat", "transform": {"pos": [30, 0, 20]}, "components": [
            {"type": "TargetPoint"}, {"type": "LinkGroupSelector", "fields": {"DelayTime": 0.5}}, {"type": "ActionAnimLoungeFirst"},
            {"type": "ActionAICounter", "fields": {"AICounterType": "RestRoom1", "CountReach": true, "CountLeave": true}}]}]},
        {"name": "Exit", "components": [{"type": "TargetGroup", "fields": {"TargetName": "ExitMP"}}], "children": [
          {"name": "Door", "transform": {"pos": [0, 0, 20]}, "components": [
            {"type": "TargetPoint"}, {"type": "LinkDestroy", "fields": {"DelayTime": 0.2}}]}]}]},
      )" + AgentTemplate("Passenger1", "Passenger", R"("TargetGroupNameList": ["EntrMP", "Wardrobe", "Machine1_1"])",
                         R"({"type": "PlayerCtrl"})") + "]");
    GlobalData* hub = GlobalData::Instance;
    hub->saveDomain = std::make_shared<GameDataDomain>();
    // The first map's tutorial: station 1 works for a second, walkers go three times faster.
    hub->saveMultiDomain->sceneNum = 1;
    hub->saveMultiDomain->guid1Over = false;
    hub->saveDomain->canSpeedUpMax = true;
    // The groups register in this frame, so the worker is spawned after it. The tutorial state is
    // already set by then, and the worker picks up its walking speed as it spawns.
    Step();
    auto* station = Get<StubStation>("Machine");
    auto* effects = Get<FakeEffects>("Effects");
    auto* work = Get<TargetBase>("Work");
    auto* selector = Get<LinkGroupSelector>("Work");
    OxAILerp* w = Spawn("Passenger1");
    w->MoveToNextTarget(true);

    // The wardrobe's counter goes up on arrival, which makes it a sign of progress that depends on
    // no exact walking time. The entrance counter must already be back at zero, because the worker
    // left the queue to get here.
    ASSERT_TRUE(StepUntil([&] { return hub->UsedGYSBox == 1; })) << "in the wardrobe";
    EXPECT_EQ(hub->UsedEntrance1, 0) << "the entrance line is empty again";
    // Waits for the worker to stand at the station, so that the second that follows is spent
    // waiting there and not walking.
    ASSERT_TRUE(StepUntil([&] { return gh::Vec3::Distance(w->transform()->position(), work->Position) < 0.01f; }));
    StepSeconds(1.0f);
    EXPECT_FALSE(selector->isReached) << "waits for the clip to pause";
    // Standing at the point is not enough for the stop to count as reached. The selector must stay
    // unreached for the whole second before this switch, and becomes reached once the station's
    // clip pauses.
    station->enable = true;  // a car body arrives and the clip pauses
    ASSERT_TRUE(StepUntil([&] { return selector->isReached; }, 20));
    ASSERT_FALSE(effects->shown.empty());
    auto* ring = effects->shown.back().object->GetComponent<FakeRing>();
    ASSERT_NE(ring, nullptr);
    // Three values have to agree: the work time, the time the progress ring takes to fill, and the
    // selector's stay. If the stay were shorter, the worker would walk off before the ring was
    // full.
    const float workTime = Get<ActionEffectProgress>("Work")->ProgressTime;
    EXPECT_FLOAT_EQ(workTime, 1.0f);
    EXPECT_FLOAT_EQ(ring->fillTime, workTime);
    EXPECT_FLOAT_EQ(selector->DelayTime, workTime) << "the stay follows the work time";
    // The limit follows from the work time: one second gives 60 + 5 = 65 frames, a small margin
    // over the expected stay. A worker that stays clearly longer than its work fails here.
    ASSERT_TRUE(StepUntil([&] { return !selector->isReached; }, static_cast<int>(workTime * 60) + 5));
    // Leaving must resume the clip exactly once. With no call the station would stand still for
    // good.
    EXPECT_EQ(station->continues, 1) << "the clip resumed when the worker left";
    EXPECT_EQ(station->effects, 1);
    ASSERT_TRUE(StepUntil([&] { return hub->UsedRestRoom1 == 1; })) << "in the lounge";
    // An inactive object means that the worker has gone back to its pool, so the checks below see
    // the network after the whole visit.
    ASSERT_TRUE(StepUntil([&] { return !w->gameObject()->activeSelf(); }));

    // Comparing the full list of calls proves that the clip was played once and that nothing else
    // was asked of it.
    EXPECT_EQ(Get<FakeRoom>("WardrobeClip")->calls, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(hub->UsedGYSBox, 0);
    EXPECT_EQ(hub->UsedRestRoom1, 0);
    EXPECT_EQ(hub->UsedEntrance1, 0);
    // Every stop must be free again with no agent counted. One point left taken would block the
    // next worker, since each stop here has a single place.
    for (const char* p : {"EntrQ", "Box", "Work", "Seat", "Door"}) {
        auto* t = Get<TargetBase>(p);
        EXPECT_TRUE(t->IsEmpty()) << p;
        // A removed agent never leaves its point, so the removal point stays marked reached.
        if (std::string(p) != "Door") {
            EXPECT_FALSE(t->IsReach) << p;
        }
        EXPECT_EQ(t->TotalAICount(), 0) << p;
    }
    EXPECT_EQ(Get<TargetQueue>("EntrQ")->OrderCount, 0);
    // The lounge and the exit were visited through links and must not be added to the agent's own
    // list. The clone is used again, so a list that grew would get longer with each shift.
    EXPECT_LE(w->TargetGroupList.size(), 3u) << "the route did not grow";
}

}  // namespace
}  // namespace agentstest
