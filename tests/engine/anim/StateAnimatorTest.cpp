// State animators: the default state, bool and trigger transitions, exit times, play and
// switch, speed, reset on enable, and reading controllers.
#include "tests/engine/anim/AnimTestSupport.h"

using namespace gh;
using namespace animtest;

namespace {

constexpr const char* kHelicopter = R"({ "name": "Helicopter", "defaultState": "away",
  "parameters": [ { "name": "ComeOn", "type": "bool" }, { "name": "Go", "type": "bool" },
                  { "name": "Hit", "type": "trigger" } ],
  "states": [ { "name": "away" },
              { "name": "arrive", "clip": { "length": 1.0, "events": [ { "t": 1.0, "fn": "Note", "string": "touch" } ] } },
              { "name": "降落", "clip": { "length": 0.5, "wrap": "Loop", "curves": [
                  { "path": "", "property": "localPosition", "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 0.5, "v": [0, 1, 0] } ] } ] } },
              { "name": "leave", "speed": 2 } ],
  "transitions": [ { "from": "away", "to": "arrive", "conditions": [ { "param": "ComeOn", "is": true } ] },
                   { "from": "arrive", "to": "降落", "exitTime": 1.0 },
                   { "from": "降落", "to": "leave", "conditions": [ { "param": "Go", "is": true } ] },
                   { "from": "*", "to": "away", "conditions": [ { "param": "Hit" } ] } ] })";

class StateAnimatorTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        std::string error;
        controller = AnimatorController::FromText(kHelicopter, {}, &error);
        ASSERT_TRUE(controller) << error;
        obj = SceneObject::Create("Helicopter");
        obj->AddComponent<Probe>();
        animator = obj->AddComponent<StateAnimator>();
        animator->controller = controller;
    }
    std::shared_ptr<AnimatorController> controller;
    SceneObject* obj = nullptr;
    StateAnimator* animator = nullptr;
};

TEST_F(StateAnimatorTest, BoolsAndExitTimesMoveThroughTheStates) {
    EXPECT_EQ(animator->CurrentStateName(), "away");
    Step(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "away");
    animator->SetBool("ComeOn", true);
    EXPECT_TRUE(animator->GetBool("ComeOn"));
    Step(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "arrive");
    Step(0.25f, 3);
    EXPECT_EQ(animator->CurrentStateName(), "arrive");
    EXPECT_EQ(Take(), (Lines{"Note:touch"}));  // the clip's end event, once
    Step(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "降落");
    Step(0.25f, 2);  // a looping state of 0.5 s: 0.75 s in, a quarter past the lap
    EXPECT_EQ(animator->CurrentStateName(), "降落");
    EXPECT_NEAR(obj->transform()->localPosition.y, 0.5f, 1e-4f);
    animator->SetBool("Go", true);
    Step(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "leave");
    EXPECT_TRUE(Take().empty());
}

TEST_F(StateAnimatorTest, TriggersAreUsedUpByTheTransitionThatReadsThem) {
    animator->SetBool("ComeOn", true);
    Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "arrive");
    animator->SetTrigger("Hit");
    Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "away");
    Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "arrive");  // ComeOn is still set; Hit is spent
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "arrive");
}

TEST_F(StateAnimatorTest, PlayStartsAStateOverAndSwitchToLetsTheCurrentOneRunOn) {
    animator->Play("arrive");
    Step(0.5f);
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0.5f);
    animator->SwitchTo("arrive");
    Step(0.25f);
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0.75f);
    animator->Play("arrive");
    Step(0.25f);
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0.25f);
    animator->SwitchTo("away");
    EXPECT_EQ(animator->CurrentStateName(), "away");

    LogCapture log;
    animator->Play("nowhere");
    animator->SetBool("Nope", true);
    animator->SetBool("Hit", true);  // a trigger, not a bool
    EXPECT_TRUE(log.Contains("no state 'nowhere'"));
    EXPECT_TRUE(log.Contains("SetBool: no bool parameter 'Nope'"));
    EXPECT_TRUE(log.Contains("SetBool: no bool parameter 'Hit'"));
    EXPECT_EQ(animator->CurrentStateName(), "away");
}

TEST_F(StateAnimatorTest, SpeedScalesEveryStateAndZeroHolds) {
    animator->Play("arrive");
    animator->speed = 0.0f;
    Step(1.0f, 3);
    EXPECT_EQ(animator->CurrentStateName(), "arrive");
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 0.0f);
    animator->speed = 2.0f;
    Step(0.5f);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 1.0f);
    Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "降落");
    animator->Play("leave");  // state speed 2 times animator speed 2
    Step(0.25f);
    EXPECT_FLOAT_EQ(animator->CurrentStateTime(), 1.0f);
}

TEST_F(StateAnimatorTest, EnablingAgainStartsOverFromTheDefaults) {
    animator->SetBool("ComeOn", true);
    Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "arrive");
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "away");
    EXPECT_FALSE(animator->GetBool("ComeOn"));
    animator->SetBool("ComeOn", true);  // set right after showing: kept
    Step(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "arrive");
}

TEST(AnimatorController, RefusesControllersThatDoNotFit) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {R"({ "states": [] })", "at least one state"},
        {R"({ "states": [ { "name": "a" }, { "name": "a" } ] })", "named twice"},
        {R"({ "states": [ { "name": "a" } ], "defaultState": "b" })", "defaultState"},
        {R"({ "states": [ { "name": "a" } ], "transitions": [ { "from": "a", "to": "b", "exitTime": 1 } ] })",
         "not there"},
        {R"({ "states": [ { "name": "a" } ], "transitions": [ { "from": "*", "to": "a" } ] })",
         "a condition or an exit time"},
        {R"({ "states": [ { "name": "a" } ], "transitions": [ { "from": "*", "to": "a",
            "conditions": [ { "param": "x", "is": true } ] } ] })",
         "no parameter 'x'"},
        {R"({ "parameters": [ { "name": "b" } ], "states": [ { "name": "a" } ],
            "transitions": [ { "from": "*", "to": "a", "conditions": [ { "param": "b" } ] } ] })",
         "needs \"is\""},
        {R"({ "parameters": [ { "name": "b", "type": "float" } ], "states": [ { "name": "a" } ] })",
         "bool or trigger"},
        {R"({ "states": [ { "name": "a", "clip": "Anims/missing" } ] })", "no clip 'Anims/missing'"},
        {R"({ "states": [ { "name": "a", "clip": { "length": -1 } } ] })", "state 'a'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromText(c.text, {}, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
    auto shared = AnimationClip::FromText(R"({ "name": "truck", "length": 2 })");
    auto c = AnimatorController::FromText(
        R"({ "states": [ { "name": "货车", "clip": "Anims/truck" } ] })",
        [&](std::string_view p) { return p == "Anims/truck" ? shared : nullptr; });
    ASSERT_TRUE(c);
    EXPECT_EQ(c->states[0].clip, shared);
    EXPECT_EQ(c->defaultState, 0);
}

}  // namespace
