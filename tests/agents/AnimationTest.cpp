// The agents' animation: which kinds play states, the walk clip's speed, idles, triggers and the
// car clip's start and stop.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateAnimator.h"
#include <set>
#include "src/agents/anim/AnimDisplay.h"
#include "src/agents/anim/PlayerCtrl.h"
#include "tests/agents/AgentsFixture.h"

namespace agentstest {
namespace {

// Has a state for each AnimationEnum value below Max, named as the enum names it, so playing by
// enum name finds its state. The extra first state matches no enum name, which makes an untouched
// animator easy to tell apart.
std::shared_ptr<gh::AnimatorController> PeopleController() {
    auto c = std::make_shared<gh::AnimatorController>();
    c->name = "People";
    c->states.push_back({"idle_default", nullptr, 1.0f});
    for (int v = 0; v < static_cast<int>(AnimationEnum::Max); ++v)
        c->states.push_back({std::string(gh::EnumInfo<AnimationEnum>::Name(static_cast<AnimationEnum>(v))), nullptr, 1.0f});
    c->parameters.push_back({"Sit", gh::AnimatorController::ParamType::Trigger, false});
    return c;
}

class AnimationTest : public AgentsTest {
protected:
    // Template names are the kind followed by "1", so kind Passenger2 becomes "Passenger21" and
    // must be spawned under that name. NoCtrl1 lacks PlayerCtrl, Car7 has its clip player on a
    // child, and Car8 has none.
    void MakeKinds() {
        std::string objects = "[";
        for (const char* kind : {"Passenger", "Car", "LSG", "Passenger2", "indiarw", "PassengerVip", "CarGuid", "TestPassenger"})
            objects += AgentTemplate(std::string(kind) + "1", kind, "",
                                     R"({"type": "StateAnimator"}, {"type": "PlayerCtrl", "fields": {"ZouSpeed": 2}})") +
                       ", ";
        objects += AgentTemplate("NoCtrl1", "Passenger", "", R"({"type": "StateAnimator"})") + ", ";
        objects += R"({"name": "Car7", "active": false, "components": [{"type": "OxAILerp", "fields": {"AIEnum": "Car"}}],
                       "children": [{"name": "Body", "components": [{"type": "ClipPlayer"}]}]}, )";
        objects += AgentTemplate("Car8", "Car") + "]";
        LoadScene(objects, false);
        auto controller = PeopleController();
        // The templates are inactive, so the search has to include inactive objects. Those without
        // an animator, such as Car7, are skipped.
        for (OxAILerp* a : gh::Object::FindObjectsOfType<OxAILerp>(true))
            if (auto* s = a->GetComponent<gh::StateAnimator>()) s->controller = controller;
        auto clip = std::make_shared<gh::AnimationClip>();
        clip->name = "drive";
        clip->length = 1.0f;
        // Looping keeps the one-second clip running, so it ends because the car stops it and not
        // by reaching its end.
        clip->wrap = gh::WrapMode::Loop;
        FindInactive("Car7")->transform()->GetChild(0)->gameObject()->GetComponent<gh::ClipPlayer>()->clip = clip;
    }
    std::string State(OxAILerp* a) { return std::string(a->animator->CurrentStateName()); }
};

// Kinds that do not play states must keep both their state and speed. For the others the walk
// takes ZouSpeed, 2, and the next animation must set the speed back to 1.
TEST_F(AnimationTest, TheStateTableByKind) {
    MakeKinds();
    struct Case {
        const char* templ;
        bool plays;
    } cases[] = {{"Passenger1", true},    {"Car1", true},     {"LSG1", true},     {"Passenger21", true},
                 {"indiarw1", true},      {"PassengerVip1", false}, {"CarGuid1", false}, {"TestPassenger1", false}};
    for (const Case& c : cases) {
        OxAILerp* a = Spawn(c.templ);
        Step();  // first frame: the display is made
        // Remembered after the first frame, since a kind that ignores PlayAnimation is expected to
        // stay in whatever state it had.
        const std::string before = State(a);
        a->PlayAnimation(AnimationEnum::zou);
        EXPECT_EQ(State(a), c.plays ? "zou" : before) << c.templ;
        EXPECT_FLOAT_EQ(a->animator->speed, c.plays ? 2.0f : 1.0f) << c.templ;
        a->PlayAnimation(AnimationEnum::caozuo);
        EXPECT_EQ(State(a), c.plays ? "caozuo" : before) << c.templ;
        EXPECT_FLOAT_EQ(a->animator->speed, 1.0f) << c.templ;
        a->PlayAnimatorByTrigger("Sit");  // triggers reach every animator
    }
}

TEST_F(AnimationTest, TheFirstWalkOfANewCloneOnlySetsTheSpeed) {
    MakeKinds();
    gh::SceneObject* t = FindInactive("Passenger1");
    auto& pool = Oxbow::OxPool::Instance();
    pool.Regist("P", t, 0);
    // Created from the pool without a step, so the display does not exist yet when the agent is
    // first told to move.
    gh::SceneObject* o = pool.Create("P");
    o->SetActive(true);
    OxAILerp* a = o->GetComponent<OxAILerp>();
    // With no playerState the walk can change the animator's speed but not its state. After one
    // frame the same order also plays "zou".
    a->MoveToPos({5, 0, 0});
    EXPECT_EQ(a->playerState, nullptr);
    EXPECT_FLOAT_EQ(a->animator->speed, 2.0f);
    EXPECT_NE(State(a), "zou");
    Step();
    a->MoveToPos({6, 0, 0});
    EXPECT_EQ(State(a), "zou");
}

TEST_F(AnimationTest, IdlesAreDrawnFromTheFiveIdleStates) {
    MakeKinds();
    OxAILerp* a = Spawn("Passenger1");
    Step();
    std::set<std::string> seen;
    // Enough draws to see all five: if they are equally likely, the chance of missing one in 200
    // draws is about 5 * 0.8^200, far below one in a billion.
    for (int i = 0; i < 200; ++i) {
        a->PlayAnimationDaiji();
        seen.insert(State(a));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"daiji_01", "daiji_02", "daiji_03", "daiji_04", "daiji_05"}));
}

// Two requests give one log line, because a walker asks for animations constantly and would flood
// the log.
TEST_F(AnimationTest, AnAnimatedWalkerWithoutPlayerCtrlLogsOnceAndPlaysNothing) {
    MakeKinds();
    gh::LogCapture log;
    OxAILerp* a = Spawn("NoCtrl1");
    Step();
    a->PlayAnimation(AnimationEnum::zou);
    a->PlayAnimation(AnimationEnum::caozuo);
    EXPECT_NE(State(a), "caozuo");
    EXPECT_EQ(log.Count("without PlayerCtrl"), 1);
}

// Stopping does not cut the clip off: it runs on at speed 4 for 0.2 seconds and then halts.
TEST_F(AnimationTest, ACarStoppingPlaysFourTimesFasterForAFifthOfASecond) {
    MakeKinds();
    OxAILerp* car = Spawn("Car7");
    gh::ClipPlayer* clip = car->CarAnimaion.Get();
    ASSERT_NE(clip, nullptr);
    car->MoveToPos({3, 0, 0});
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_FLOAT_EQ(clip->GetSpeed("drive"), 1.0f);
    car->StopCarAnimation();
    EXPECT_FLOAT_EQ(clip->GetSpeed("drive"), 4.0f);
    // The two steps bracket that end: still playing after 11 frames, stopped after 13, which
    // leaves room for rounding in the frame times.
    Step(gh::test::TestEngine::kFrame, 11);
    EXPECT_TRUE(clip->IsPlaying());
    Step(gh::test::TestEngine::kFrame, 2);
    EXPECT_FALSE(clip->IsPlaying());
    // The speed must be back at 1, or the next drive would play four times too fast.
    EXPECT_FLOAT_EQ(clip->GetSpeed("drive"), 1.0f);
    car->MoveToPos({0, 0, 0});
    EXPECT_TRUE(clip->IsPlaying());
}

TEST_F(AnimationTest, ACarWithoutAClipPlayerLogsOnce) {
    MakeKinds();
    gh::LogCapture log;
    OxAILerp* car = Spawn("Car8");
    // All three calls need the missing clip player, yet one line is expected, so the warning is
    // remembered per car across starts and stops.
    car->MoveToPos({1, 0, 0});
    car->StopCarAnimation();
    car->MoveToPos({2, 0, 0});
    EXPECT_EQ(log.Count("without a clip player"), 1);
}

// Works on the manager directly, without an engine scene. A repeated key logs and keeps "zou", an
// empty name is refused so its lookup gives an empty string, and a PlayerState without an animator
// logs instead of crashing.
TEST(AnimDisplayManager, KeepsTheFirstNameAndRefusesEmptyOnes) {
    gh::LogCapture log;
    AnimDisplayManager m;
    m.RegisterAnimatorM(AnimationEnum::zou, "zou");
    m.RegisterAnimatorM(AnimationEnum::zou, "walk");
    m.RegisterAnimatorM(AnimationEnum::caozuo, "");
    EXPECT_EQ(m.GetAppointAnimFileM(AnimationEnum::zou), "zou");
    EXPECT_EQ(m.GetAppointAnimFileM(AnimationEnum::caozuo), "");
    EXPECT_TRUE(log.Contains("字典animatorMangerDic包含key->zou"));
    EXPECT_TRUE(log.Contains("animName为null"));
    PlayerState noAnimator(nullptr);
    noAnimator.PlayAnimationM("zou");
    EXPECT_TRUE(log.Contains("animator为null"));
}

}  // namespace
}  // namespace agentstest
