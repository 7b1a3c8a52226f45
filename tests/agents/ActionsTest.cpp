// Actions at target points: hook order, the station, room, pole, trigger and material actions,
// the work-progress ring and its times, the money and angry effects, messages, tutorial steps and
// the occupancy counters.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateAnimator.h"
#include "engine/world/MeshRenderer.h"
#include "src/agents/actions/ActionAICounter.h"
#include "src/agents/actions/AnimationActions.h"
#include "src/agents/actions/EffectActions.h"
#include "src/agents/links/LinkBase.h"
#include "src/agents/links/LinkGroupSelector.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "src/state/StateTypes.h"
#include "tests/agents/AgentsFixture.h"
#include "tests/agents/WorldFakes.h"

namespace agentstest {
namespace {

// A link that only runs its callbacks when the test says so.
class PlainLink : public LinkBase {
public:
    // The bare base registration gives LoadScene a name to create this link by. No field is
    // exposed, so the JSON cannot configure it and a test drives it through Run and Next.
    static void Describe(gh::TypeBuilder<PlainLink>& t) { t.Base<LinkBase>(); }
};

// Records reach and leave in a shared log.
class LogAction : public ActionBase {
public:
    std::string tag;
    // Components are built from scene JSON and cannot be handed a pointer, so the log is static
    // and shared by all LogActions. A test must set it before a hooked action runs, because both
    // callbacks dereference it unchecked.
    static inline std::vector<std::string>* log = nullptr;
    void Start() override {
        Init();
        // Both callbacks are hooked in Start, so nothing is recorded for a point until the scene
        // has stepped once. The two actions of a point append in the order in which their Starts
        // hooked them.
        HookActions(true, true);
    }
    void ReachAction(OxAILerp*) override { log->push_back(tag + " reach"); }
    void LeaveAction(OxAILerp*) override { log->push_back(tag + " leave"); }
    static void Describe(gh::TypeBuilder<LogAction>& t) { t.Base<ActionBase>().Field("tag", &LogAction::tag); }
};

// A test calls Make to build one point and one agent, then plays the agent's arrival with
// link->Run and its departure with link->Next instead of walking it there. Make may be called
// repeatedly in a test: it loads a new scene and refreshes agent, link, effects and hub, so
// pointers fetched from the former scene must not be used afterwards.
class ActionsTest : public AgentsTest {
protected:
    void SetUp() override {
        AgentsTest::SetUp();
        // The scene JSON names component types by string and a load error fails the test, so all
        // types must be registered before the first Make.
        RegisterWorldFakes(registry);
        RegisterStateTypes(registry);
        registry.Register<PlainLink>("PlainLink");
        registry.Register<LogAction>("LogAction");
    }
    // One point "P" with a plain link and `components`, a station, a room, a pole, the effects
    // and the tutorial, and an agent.
    void Make(const std::string& components, bool withHub = false) {
        // The components text is pasted directly behind the PlainLink entry, so it must be empty
        // or start with a comma. The hub entry is optional in the same way and carries its own
        // trailing comma.
        LoadScene(std::string(R"([{"name": "Machine", "components": [{"type": "StubStation"}]},
            {"name": "Room", "components": [{"type": "FakeRoom"}]},
            {"name": "Pole", "components": [{"type": "FakePole"}]},
            {"name": "Effects", "components": [{"type": "FakeEffects"}]},
            {"name": "Guide", "components": [{"type": "FakeGuide"}]},)") +
                  (withHub ? R"({"name": "Hub", "components": [{"type": "GlobalData"}]},)" : "") +
                  R"({"name": "P", "components": [{"type": "TargetPoint"}, {"type": "PlainLink"})" + components +
                  R"(], "children": [{"name": "Root", "transform": {"pos": [0, 3, 0]}}]},
            {"name": "Passenger1", "active": false, "components": [{"type": "OxAILerp", "fields": {"AIEnum": "Passenger"}},
                {"type": "StateAnimator"}, {"type": "PlayerCtrl"}], "children": [{"name": "rrr", "components": [{"type": "MeshRenderer"}]}]}])");
        // The controller is attached to the inactive template before Spawn, so the clone is made
        // from a template that already has its states and triggers.
        auto c = std::make_shared<gh::AnimatorController>();
        // This state comes first and is what State() reports while no action has played anything.
        // The ActionWardrobeDoor row relies on that: it expects "idle" after reach.
        c->states.push_back({"idle", nullptr, 1.0f});
        for (const char* s : {"zou", "caozuo", "daiji_01", "daiji_02", "zuodaiji"}) c->states.push_back({s, nullptr, 1.0f});
        // Declared for ActionAnimatorTrigger, whose test names "In" for reach and "Out" for leave.
        c->parameters.push_back({"In", gh::AnimatorController::ParamType::Trigger, false});
        c->parameters.push_back({"Out", gh::AnimatorController::ParamType::Trigger, false});
        FindInactive("Passenger1")->GetComponent<gh::StateAnimator>()->controller = c;
        agent = Spawn("Passenger1");
        // The step lets the components' Start run, which is when actions hook onto the link.
        // Without it link->Run would find no actions to call.
        Step();
        link = Get<PlainLink>("P");
        effects = Get<FakeEffects>("Effects");
        // Tests may use hub when they asked for it with withHub; no GlobalData is put in the scene
        // otherwise.
        hub = GlobalData::Instance;
        // The progress and counter tests write straight into the save domain, so a fresh one is
        // supplied here and no values carry over from an earlier Make.
        if (withHub) hub->saveDomain = std::make_shared<GameDataDomain>();
    }
    std::string State() { return std::string(agent->animator->CurrentStateName()); }
    OxAILerp* agent = nullptr;
    PlainLink* link = nullptr;
    FakeEffects* effects = nullptr;
    GlobalData* hub = nullptr;
};

// Pins the callback order that actions on one point can count on: reach hooks in hooking order,
// then later handlers, and leave hooks in that same order rather than reversed.
TEST_F(ActionsTest, ActionsRunInTheOrderTheyHookedAfterThePointIsMarked) {
    std::vector<std::string> log;
    LogAction::log = &log;
    Make(R"(, {"type": "LogAction", "fields": {"tag": "a"}}, {"type": "LogAction", "fields": {"tag": "b"}})");
    // Added after Make has stepped, so it stands behind both LogActions in RunAction. Its entry is
    // therefore third, and it shows that IsReach is already true by then.
    link->RunAction.Add(AgentCallbacks::Handler(nullptr, [&](OxAILerp*) {
        log.push_back(Get<TargetBase>("P")->IsReach ? "marked" : "unmarked");
    }));
    link->Run(agent);
    link->Next(agent);
    EXPECT_EQ(log, (std::vector<std::string>{"a reach", "b reach", "marked", "a leave", "b leave"}));
    gh::LogCapture lines;
    // An action on an object without a link has nothing to hook to. The message is expected after
    // the step that runs its Start, and it names the object so the scene can be corrected.
    auto* orphan = gh::SceneObject::Create("Orphan")->AddComponent<LogAction>();
    Step();
    EXPECT_TRUE(lines.Contains("ActionBase don't find Link at Orphan"));
    (void)orphan;
}

// Reach plays "caozuo" and leave plays "zou" in both cases; whether the station is told to
// continue depends on its enable flag at the moment of leaving.
TEST_F(ActionsTest, AWorkerLeavingTheStationResumesItsClipOnlyWhenPaused) {
    for (const char* kind : {"ActionAnimMachine", "ActionAnimMachineIndia"}) {
        // The two components do the same job but name their station reference differently, so the
        // field name has to follow the component name.
        const std::string field = std::string(kind) == "ActionAnimMachine" ? "AnimMachine" : "AnimMachineIndia";
        Make(std::string(R"(, {"type": ")") + kind + R"(", "fields": {")" + field + R"(": {"ref": "Machine"}}})");
        auto* station = Get<StubStation>("Machine");
        link->Run(agent);
        EXPECT_EQ(State(), "caozuo");
        link->Next(agent);
        EXPECT_EQ(State(), "zou");
        EXPECT_EQ(station->continues, 0) << "the clip was not paused";
        // Stands for a paused clip. The next leave must then raise continues from 0 to 1; the
        // count starts at 0 for the second kind too, because Make builds a new station.
        station->enable = true;
        link->Next(agent);
        EXPECT_EQ(station->continues, 1) << kind;
    }
}

// The room records its calls cumulatively, so afterLeave also contains what reach recorded. For
// ActionAnimFitnessroom reach gives Play and leave appends Continue, while for ActionWardrobeDoor
// the lists are equal because leave adds nothing.
TEST_F(ActionsTest, RoomDoorAndPoleActions) {
    struct Case {
        const char* component;
        std::vector<std::string> afterReach, afterLeave;
        const char* reachState;
    } cases[] = {
        {R"({"type": "ActionAnimWardrobe", "fields": {"AnimBase": {"ref": "Room"}}})", {}, {"Play"}, "daiji_01"},
        {R"({"type": "ActionAnimWardrobe", "fields": {"AnimBase": {"ref": "Room"}, "isOpen": true}})", {}, {"Continue"}, "daiji_01"},
        {R"({"type": "ActionAnimFitnessroom", "fields": {"AnimBaseF": {"ref": "Room"}}})", {"Play"}, {"Play", "Continue"}, "daiji_02"},
        {R"({"type": "ActionWardrobeDoor", "fields": {"roomAnimDoor": {"ref": "Room"}}})", {"Play"}, {"Play"}, "idle"},
        {R"({"type": "ActionSecondaryEntrance", "fields": {"roomAnimDoor": {"ref": "Room"}}})", {"Play"}, {"Play"}, "daiji_02"},
        {R"({"type": "ActionAnimLoungeFirst"})", {}, {}, "zuodaiji"},
    };
    for (const Case& c : cases) {
        // A new scene per row gives an empty call list, so the rows do not depend on their order.
        Make(std::string(", ") + c.component);
        auto* room = Get<FakeRoom>("Room");
        link->Run(agent);
        EXPECT_EQ(room->calls, c.afterReach) << c.component;
        EXPECT_EQ(State(), c.reachState) << c.component;
        link->Next(agent);
        EXPECT_EQ(room->calls, c.afterLeave) << c.component;
    }
    Make(R"(, {"type": "ActionPole", "fields": {"PoleRotate": {"ref": "Pole"}}})");
    link->Run(agent);
    // The pole must stay shut on arrival and open once on departure; checking 0 here keeps an
    // early opening from being hidden by the later check for 1.
    EXPECT_EQ(Get<FakePole>("Pole")->opens, 0);
    link->Next(agent);
    EXPECT_EQ(Get<FakePole>("Pole")->opens, 1);
    gh::LogCapture log;
    // The room reference is left out on purpose. Two departures must survive that and produce one
    // log line, not one per agent passing by.
    Make(R"(, {"type": "ActionAnimWardrobe"})");
    link->Next(agent);
    link->Next(agent);
    EXPECT_EQ(log.Count("no room clip set"), 1);
}

TEST_F(ActionsTest, TriggerAndMaterialFlags) {
    // A trigger name alone does not hook anything: ReachTriggerName is filled in but its flag is
    // not set, so this action hooks leave only.
    Make(R"(, {"type": "ActionAnimatorTrigger", "fields": {"LeaveTrigger": true, "LeaveTriggerName": "Out", "ReachTriggerName": "In"}},
             {"type": "ActionChangeMaterial", "fields": {"ReachChange": true}})");
    EXPECT_EQ(link->RunAction.Count(), 1u) << "the material change; no reach trigger";
    EXPECT_EQ(link->NextAction.Count(), 1u);
    link->Run(agent);  // an empty list changes nothing
    EXPECT_EQ(agent->transform()->Find("rrr")->gameObject()->GetComponent<gh::MeshRenderer>()->sharedMaterial(), nullptr);
    auto* change = Get<ActionChangeMaterial>("P");
    // With a single entry there is just one material that can be chosen, so the check holds
    // however the action picks from the list. The count is kept in step with the list by hand.
    change->MaterialList = {std::make_shared<gh::Material>()};
    change->materialCount = 1;
    change->ReachAction(agent);
    auto* r = agent->transform()->Find("rrr")->gameObject()->GetComponent<gh::MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), change->MaterialList[0]);
    gh::LogCapture log;
    // This agent has no child that could take the material. The action must skip it, and the
    // second call for the same agent must not log again.
    OxAILerp* plain = gh::SceneObject::Create("Bare")->AddComponent<OxAILerp>();
    change->ReachAction(plain);
    change->ReachAction(plain);
    EXPECT_EQ(log.Count("has no \"rrr\" child"), 1);
}

// Follows one ring through an upgrade, its return to the pool and a tap boost. ID 101 reads its
// time from restRoomDict[1], and the messages carry the ID at the end of their key.
TEST_F(ActionsTest, TheRingFillsForTheWorkTimeAndFollowsUpgrades) {
    Make(R"(, {"type": "LinkGroupSelector", "fields": {"DelayTime": 4}}, {"type": "ActionEffectProgress", "fields": {"ID": 101}})", true);
    // Written after Make but before a second has passed, so the delayed read picks up 4 and not
    // the domain's initial value.
    hub->saveDomain->restRoomDict[1].time = 4.0f;
    auto* progress = Get<ActionEffectProgress>("P");
    auto* selector = Get<LinkGroupSelector>("P");
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(progress->ProgressTime, 4.0f) << "taken a second after the point is enabled";
    link->Run(agent);
    ASSERT_EQ(effects->shown.size(), 1u);
    EXPECT_EQ(effects->shown[0].kind, EffectEnum::CircleProgress);
    // The ring follows the point's Root child, which sits 3 above the point, and not the point or
    // the agent.
    EXPECT_EQ(effects->shown[0].follow.Get(), gh::SceneObject::Find("Root")->transform());
    auto* ring = effects->shown[0].object->GetComponent<FakeRing>();
    EXPECT_FLOAT_EQ(ring->fillTime, 4.0f);
    // Half of the 4 seconds is done, on the ring and in the selector alike. Doubling the time to 8
    // must keep that half: 2 / 4 * 8 = 4 for both filled and addTime, while DelayTime becomes 8.
    // If the two were scaled differently, the ring would fill before or after the worker is
    // released.
    ring->filled = 2.0f;
    selector->addTime = 2.0f;
    hub->saveDomain->restRoomDict[1].time = 8.0f;
    Oxbow::OxMessageT::Instance().SendMessage("UpdateProgressTime101", "");
    EXPECT_FLOAT_EQ(ring->fillTime, 8.0f);
    EXPECT_FLOAT_EQ(ring->filled, 4.0f) << "the filled fraction stays";
    EXPECT_FLOAT_EQ(selector->DelayTime, 8.0f);
    EXPECT_FLOAT_EQ(selector->addTime, 4.0f);
    // The ring goes back to its pool and serves another point: it is no longer this point's.
    ring->gameObject()->SetActive(false);
    // The other user's 30 seconds must survive the next upgrade message. The action therefore has
    // to notice that its old ring was deactivated, although the object still exists.
    ring->StartProgress(30.0f);
    Oxbow::OxMessageT::Instance().SendMessage("UpdateProgressTime101", "");
    EXPECT_FLOAT_EQ(ring->fillTime, 30.0f);
    // Holding the station: the top-level time, with the fire shown.
    link->Run(agent);
    // The second arrival shows another ring, so the newest entry is taken; the earlier pointer
    // belongs to the other user.
    auto* ring2 = effects->shown.back().object->GetComponent<FakeRing>();
    Oxbow::OxMessageT::Instance().SendMessage("LvelUpProgressTimeByTap101", "TapDown");
    EXPECT_FLOAT_EQ(ring2->fillTime, progress->GetTopLevelTime());
    EXPECT_TRUE(ring2->fire);
    // Releasing goes back to the stored time, 8, and not to the 4 from which the point started.
    Oxbow::OxMessageT::Instance().SendMessage("LvelUpProgressTimeByTap101", "TapUp");
    EXPECT_FLOAT_EQ(ring2->fillTime, 8.0f);
    // The fire stays lit after release if the normal time is already within 0.01 of the top-level
    // time. A station at its top level would thus burn without being tapped.
    EXPECT_EQ(ring2->fire, std::fabs(8.0f - progress->GetTopLevelTime()) < 0.01f);
}

// One message key refreshes the stations together: ID 3 reacts to the key ending in 11, while the
// lounge with ID 101 must ignore it.
TEST_F(ActionsTest, TheEveryStationKeyReachesOnlyStations) {
    Make(R"(, {"type": "ActionEffectProgress", "fields": {"ID": 3}})", true);
    auto* station = Get<ActionEffectProgress>("P");
    auto* lounge = gh::SceneObject::Create("L")->AddComponent<ActionEffectProgress>();
    // Set before the step, so Start already sees the final ID.
    lounge->ID = 101;
    gh::SceneObject::Create("LL")->AddComponent<PlainLink>();
    Step();
    // No valid work time is negative, so -1 marks a value that has not been refreshed. The station
    // needs to differ from it afterwards, whatever its real time is.
    station->ProgressTime = lounge->ProgressTime = -1.0f;
    Oxbow::OxMessageT::Instance().SendMessage("UpdateProgressTime11", "");
    EXPECT_NE(station->ProgressTime, -1.0f);
    EXPECT_EQ(lounge->ProgressTime, -1.0f);
}

// The one-second time applies while sceneNum is 1 and guid1Over is false. UpdateTime is called
// directly, so neither the message nor the delayed first read is involved.
TEST_F(ActionsTest, InTheTutorialStationOneAndTheFirstEntranceWorkForASecond) {
    Make(R"(, {"type": "ActionEffectProgress", "fields": {"ID": 301}})", true);
    auto* entrance = Get<ActionEffectProgress>("P");
    hub->saveMultiDomain->sceneNum = 1;
    hub->saveMultiDomain->guid1Over = false;
    // Stays set in both halves, so the change from 1 second to the regular time comes from
    // guid1Over alone.
    hub->saveDomain->canSpeedUpMax = true;
    entrance->UpdateTime();
    EXPECT_FLOAT_EQ(entrance->ProgressTime, 1.0f);
    hub->saveMultiDomain->guid1Over = true;
    entrance->UpdateTime();
    EXPECT_FLOAT_EQ(entrance->ProgressTime, hub->GetProgressTime(301));
    // Guards the comparison above: if the regular time happened to be 1 as well, the test could
    // not tell the tutorial case from the normal one.
    EXPECT_NE(entrance->ProgressTime, 1.0f);
}

TEST_F(ActionsTest, AnInstantBoostShowsTheBurstAndLetsTheWorkerGoAtOnce) {
    Make(R"(, {"type": "LinkGroupSelector", "fields": {"DelayTime": 4}}, {"type": "ActionEffectProgress", "fields": {"ID": 5}})", true);
    auto* progress = Get<ActionEffectProgress>("P");
    // Set after Start and before the arrival, so the action has to look at the flag when the agent
    // reaches the point.
    progress->isImmediately = true;
    link->Run(agent);
    ASSERT_EQ(effects->shown.size(), 1u);
    EXPECT_EQ(effects->shown[0].kind, EffectEnum::InstanceProgress);
    // The burst stays in the world and is not attached to the agent, which may walk off at once.
    EXPECT_FALSE(effects->shown[0].parented);
    auto* fx = effects->shown[0].object->GetComponent<FakeWorldEffect>();
    EXPECT_EQ(fx->start, (std::vector<float>{0, 8, 0, 0.5f}));
    EXPECT_EQ(fx->tweens, 1);
    // The selector was loaded with a delay of 4. Setting it to 0 is what releases the worker
    // without waiting.
    EXPECT_FLOAT_EQ(Get<LinkGroupSelector>("P")->DelayTime, 0.0f);
}

// Five actions share one point, so the checks also show that each reacts to its own moment: the
// blast and guide step on reach, the text and message on leave, the angry face on neither.
TEST_F(ActionsTest, MoneyAngryMessageAndGuideActions) {
    Make(R"(, {"type": "ActionEffectMoneyText", "fields": {"TriggerTime": "Leave"}},
             {"type": "ActionEffectMoneyBlast", "fields": {"TriggerTime": "Reach"}},
             {"type": "ActionEffectAngry"},
             {"type": "ActionMessage", "fields": {"LeaveTrigger": true, "LeaveMessage": "Hello", "LeaveContent": "x"}},
             {"type": "ActionGuidStep", "fields": {"GuidStep": "Enter", "ReachTrigger": true}})");
    std::string heard;
    auto& bus = Oxbow::OxMessageT::Instance();
    // The bus registration takes an owner object; any component will do, and the plain link adds
    // no behaviour of its own.
    auto* listener = gh::SceneObject::Create("Listener")->AddComponent<PlainLink>();
    bus.RegisterEvent_M("Hello", Oxbow::OxMessageT::MessageDelegate(listener, [&](const std::string& s) { heard = s; }),
                        Oxbow::DelegeteType::SINGULAR);
    link->Run(agent);
    // Exactly one effect on arrival: the money text is set to Leave and must not show yet.
    ASSERT_EQ(effects->shown.size(), 1u);
    EXPECT_EQ(effects->shown[0].kind, EffectEnum::MoneyBlast);
    EXPECT_EQ(effects->shown[0].object->GetComponent<FakeWorldEffect>()->start, (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(Get<FakeGuide>("Guide")->steps, (std::vector<GuidStepDesEnum>{GuidStepDesEnum::Enter}));
    link->Next(agent);
    EXPECT_EQ(effects->shown.back().object->GetComponent<FakeWorldEffect>()->text, "+100");
    EXPECT_EQ(heard, "x");
    // Anger comes through the point itself, not through Run or Next, and its effect is attached,
    // unlike the burst of an instant boost.
    Get<TargetBase>("P")->AngryFace(agent);
    EXPECT_EQ(effects->shown.back().kind, EffectEnum::AngryNormal);
    EXPECT_TRUE(effects->shown.back().parented);
    EXPECT_EQ(effects->shown.back().object->GetComponent<FakeWorldEffect>()->start, (std::vector<float>{0, 8, 0, 1}));
    // Outside the tutorial the same arrival must not report a step, so the list keeps its one
    // entry from the first Run.
    Get<FakeGuide>("Guide")->guiding = false;
    link->Run(agent);
    EXPECT_EQ(Get<FakeGuide>("Guide")->steps.size(), 1u) << "nothing outside the tutorial";
}

// The rows share one hub and run in order, so a row may build on the one before: CarPark goes up
// to 1 and back to 0. Where a count is stored rather than stepped, -1 means none was given and the
// old value stays, as for Entrance1, which keeps 5.
TEST_F(ActionsTest, CounterTableOnBothMaps) {
    Make("", true);
    struct Case {
        AICounterEnum type;
        int map;
        bool add;
        int count;
        // A pointer to member lets each row name the counter it expects to change, so one loop can
        // check them all.
        std::int32_t GlobalData::*field;
        int want;
    } cases[] = {
        {AICounterEnum::CarPark, 1, true, -1, &GlobalData::usedCarNum, 1},
        {AICounterEnum::CarPark, 1, false, -1, &GlobalData::usedCarNum, 0},
        {AICounterEnum::Wordrabe, 2, true, -1, &GlobalData::UsedGYSBox, 1},
        {AICounterEnum::GymRoom2, 1, true, -1, &GlobalData::UsedGymRoom2, 1},
        {AICounterEnum::RestRoom2, 1, true, 3, &GlobalData::UsedRestRoom2, 1},
        {AICounterEnum::RestRoom4, 1, true, -1, &GlobalData::UsedRestRoom4, 1},
        {AICounterEnum::RestRoom2, 2, true, 3, &GlobalData::RestRoom2AICount, 3},
        {AICounterEnum::RestRoom2, 2, false, -1, &GlobalData::RestRoom2AICount, 3},  // no count: kept
        {AICounterEnum::Entrance1, 1, true, 5, &GlobalData::UsedEntrance1, 5},
        {AICounterEnum::Entrance1, 1, false, -1, &GlobalData::UsedEntrance1, 5},  // reach/leave outside a queue
        {AICounterEnum::Machine3_1, 1, true, 2, &GlobalData::UsedMachine3_1, 2},
        {AICounterEnum::Machine9_4, 2, true, 4, &GlobalData::UsedMachine9_4, 4},
        {AICounterEnum::Machine1_2, 1, true, 1, &GlobalData::UsedMachine1_2, 1},
    };
    // Two numeric values are pinned, because inserting or reordering enumerators would shift them
    // while the names in the table still compiled.
    EXPECT_EQ(static_cast<int>(AICounterEnum::RestRoom4), 1007);
    EXPECT_EQ(static_cast<AICounterEnum>(7), AICounterEnum::Entrance1);
    auto* counter = gh::SceneObject::Create("C")->AddComponent<ActionAICounter>();
    for (const Case& c : cases) {
        // The same type can go to different fields by map: RestRoom2 with a count of 3 steps
        // UsedRestRoom2 to 1 on map 1 but stores 3 in RestRoom2AICount on map 2.
        hub->saveMultiDomain->sceneNum = c.map;
        counter->AICounterType = c.type;
        counter->UpdateCount(c.add, c.count);
        EXPECT_EQ(hub->*(c.field), c.want) << gh::EnumInfo<AICounterEnum>::Name(c.type) << " map " << c.map;
    }
    // No row uses these two lounges, so a nonzero sum means a value was written to the wrong room.
    EXPECT_EQ(hub->RestRoom1AICount + hub->RestRoom3AICount, 0);
}

// On the second map the used number is recounted from the seats, not stepped up or down, and the
// passed count goes to a separate field.
TEST_F(ActionsTest, SecondMapLoungeCountersRecountTheSeats) {
    LoadScene(R"([{"name": "Hub", "components": [{"type": "GlobalData"}]},
        {"name": "Lounge", "components": [{"type": "OccupyTargetCounter", "fields": {"AICounterType": "RestRoom2"}}], "children": [
           {"name": "S0", "components": [{"type": "TargetPoint"}]}, {"name": "S1", "components": [{"type": "TargetPoint"}]},
           {"name": "S2", "components": [{"type": "TargetPoint"}]}, {"name": "S3", "components": [{"type": "TargetPoint"}]},
           {"name": "Q", "components": [{"type": "TargetQueue"}, {"type": "PlainLink"}, {"type": "ActionAICounter", "fields": {"AICounterType": "RestRoom2"}}]}]},
        {"name": "Bare", "components": [{"type": "PlainLink"}, {"type": "ActionAICounter", "fields": {"AICounterType": "RestRoom1"}}]}])",
              false);
    Step();
    GlobalData* h = GlobalData::Instance;
    h->saveMultiDomain->sceneNum = 2;
    // Two of the four seats are taken by hand, with no agents involved, so the recount must give 2
    // while the passed count of 3 lands in RestRoom2AICount.
    Get<TargetBase>("S0")->isEmpty = false;
    Get<TargetBase>("S2")->isEmpty = false;
    Get<ActionAICounter>("Q")->UpdateCount(true, 3);
    EXPECT_EQ(h->UsedRestRoom2, 2);
    EXPECT_EQ(h->RestRoom2AICount, 3);
    gh::LogCapture log;
    // An arbitrary starting value. Without an OccupyTargetCounter above the action there are no
    // seats to count, so 6 must be left alone, while the passed count is still stored.
    h->UsedRestRoom1 = 6;
    Get<ActionAICounter>("Bare")->UpdateCount(true, 2);
    EXPECT_TRUE(log.Contains("without OccupyTargetCounter"));
    EXPECT_EQ(h->UsedRestRoom1, 6);
    EXPECT_EQ(h->RestRoom1AICount, 2);
}

}  // namespace
}  // namespace agentstest
