// The VIP helicopter's flight cycle (animator parameters and states, the landing watch every tenth
// frame, the delayed steps by name, the reset), an offer that comes while it is leaving, and the
// balloon effect's taps.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimatorController.h"
#include "src/factory/vip/BalloonEffect.h"
#include "src/factory/vip/VIPTuhao.h"
#include "src/framework/OxMessageT.h"
#include "src/state/HubLinks.h"
#include "src/state/StateTypes.h"
#include "tests/effects/EffectsFixture.h"

namespace effects_test {
namespace {

using gh::SceneObject;
using gh::StateAnimator;
using gh::Vec3;
using Phase = VIPTuhao::Phase;

// Arrival takes 1.5 s, then the landing state; "Go" leaves it.
constexpr const char* kFlight = R"({ "name": "Flight", "defaultState": "away",
  "parameters": [ { "name": "ComeOn", "type": "bool" }, { "name": "Go", "type": "bool" } ],
  "states": [ { "name": "away" },
              { "name": "arrive", "clip": { "name": "arrive", "length": 1.5 } },
              { "name": "降落", "clip": { "name": "land", "length": 1.0 } },
              { "name": "leave", "clip": { "name": "leave", "length": 3.0 } } ],
  "transitions": [ { "from": "away", "to": "arrive", "conditions": [ { "param": "ComeOn", "is": true } ] },
                   { "from": "arrive", "to": "降落", "exitTime": 1.0 },
                   { "from": "降落", "to": "leave", "conditions": [ { "param": "Go", "is": true } ] } ] })";
constexpr const char* kAircraft = R"({ "name": "Aircraft", "defaultState": "idle",
  "parameters": [ { "name": "Go", "type": "bool" }, { "name": "Down", "type": "bool" } ],
  "states": [ { "name": "idle" } ], "transitions": [] })";

// The home screen's offer buttons, as the hub reaches them.
class FakeScreens : public HubScreens {
public:
    int ad1Shown = 0;
    void Show(CanvasTypeK) override {}
    void CloseAllPanel() override {}
    void ShowOrHideAd1(bool show) override { ad1Shown += show ? 1 : 0; }
    void ShowOrHideAd2(bool) override {}
    void ShowOrHideAD3(bool) override {}
    bool UpdateOfflinePanel() override { return false; }
    bool ShowBoostIcon(RecruitItemTypeEnum, std::int32_t, const std::string&) override { return false; }
    void EnableGuid() override {}
    void StartGuid() override {}
    void StopGuid() override {}
    void TellPlayer(const std::string&) override {}
};

class HelicopterTest : public EffectsFixture {
protected:
    void TearDown() override { HubLinks::SetScreens(nullptr); }
    void SetUp() override {
        RegisterStateTypes(registry);
        registry.AddComponent(*SceneObject::Create("GlobalData"), "GlobalData");
        HubLinks::SetScreens(screens);
        SceneObject* root = SceneObject::Create("VIP");
        heli = SceneObject::Create("Helicopter", root->transform());
        flight = heli->AddComponent<StateAnimator>();
        flight->controller = Controller(kFlight);
        SceneObject* fj = SceneObject::Create("fj", heli->transform());
        aircraft = fj->AddComponent<StateAnimator>();
        aircraft->controller = Controller(kAircraft);
        fan1 = SceneObject::Create("Fan1", root->transform());
        fan2 = SceneObject::Create("Fan2", root->transform());
        magic = SceneObject::Create("Magic", root->transform());
        heli->transform()->localPosition = {5, 5, 5};
        vip = root->AddComponent<VIPTuhao>();
        vip->Helicopter = heli;
        vip->FanEffect01 = fan1;
        vip->FanEffect02 = fan2;
        vip->MagicEffect = magic;
        Step();
    }
    static std::shared_ptr<gh::AnimatorController> Controller(const char* text) {
        std::string error;
        auto c = gh::AnimatorController::FromText(text, {}, &error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    void Send(TypeOfMessage m) { Oxbow::OxMessageT::Instance().SendMessage(m, ""); }
    // Steps frames until the phase changes (at most `seconds`); the frame count when it did.
    int StepUntilPhase(Phase p, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && vip->phase() != p; ++i) Step();
        return engine.timeState().frameCount;
    }
    void ExpectAway() {
        EXPECT_EQ(vip->phase(), Phase::Away);
        EXPECT_FALSE(heli->activeSelf());
        EXPECT_FALSE(fan1->activeSelf());
        EXPECT_FALSE(fan2->activeSelf());
        EXPECT_FALSE(magic->activeSelf());
        EXPECT_FALSE(vip->isDown);
        EXPECT_EQ(heli->transform()->localPosition, Vec3(0, 30, 120));
        Vec3 rot = heli->transform()->localEulerAngles();
        EXPECT_NEAR(rot.y, 270.0f, 0.01f);
        EXPECT_NEAR(rot.z, 20.0f, 0.01f);
        EXPECT_FALSE(flight->GetBool("ComeOn"));
        EXPECT_FALSE(flight->GetBool("Go"));
        EXPECT_FALSE(aircraft->GetBool("Go"));
        EXPECT_FALSE(aircraft->GetBool("Down"));
    }

    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
    SceneObject* heli = nullptr;
    SceneObject* fan1 = nullptr;
    SceneObject* fan2 = nullptr;
    SceneObject* magic = nullptr;
    StateAnimator* flight = nullptr;
    StateAnimator* aircraft = nullptr;
    VIPTuhao* vip = nullptr;
};

TEST_F(HelicopterTest, TheWholeFlightFromTheOfferToAway) {
    ExpectAway();
    Send(TypeOfMessage::ShowHelicopterAD);
    EXPECT_EQ(vip->phase(), Phase::Arriving);
    EXPECT_TRUE(heli->activeSelf());
    EXPECT_TRUE(fan1->activeSelf() && fan2->activeSelf());
    EXPECT_TRUE(flight->GetBool("ComeOn"));

    // The landing state comes 1.5 s in; it is seen on the next frame that is a multiple of ten.
    int landedStateFrame = 0;
    for (int i = 0; i < 200 && !vip->isDown; ++i) {
        Step();
        if (!landedStateFrame && flight->CurrentStateName() == "降落")
            landedStateFrame = engine.timeState().frameCount;
    }
    ASSERT_TRUE(vip->isDown);
    const int seenFrame = engine.timeState().frameCount;
    EXPECT_EQ(seenFrame % 10, 0);
    EXPECT_LT(seenFrame - landedStateFrame, 10);
    EXPECT_EQ(vip->phase(), Phase::TouchingDown);
    EXPECT_TRUE(fan1->activeSelf()) << "rotors run while it touches down";

    // Two seconds after the landing was seen: set down, magic on, rotors off, the offer.
    StepSeconds(1.95f);
    EXPECT_EQ(vip->phase(), Phase::TouchingDown);
    StepSeconds(0.1f);
    EXPECT_EQ(vip->phase(), Phase::Landed);
    EXPECT_FALSE(flight->GetBool("ComeOn"));
    EXPECT_TRUE(aircraft->GetBool("Down"));
    EXPECT_TRUE(magic->activeSelf());
    EXPECT_FALSE(fan1->activeSelf());
    EXPECT_EQ(screens->ad1Shown, 1) << "the first offer's button on the home screen";

    // The offer is closed: lift off, 2 s later leave, 10 s later away.
    Send(TypeOfMessage::HideHelicopterAD);
    EXPECT_EQ(vip->phase(), Phase::LiftingOff);
    EXPECT_TRUE(aircraft->GetBool("Go"));
    EXPECT_TRUE(magic->activeSelf());
    StepSeconds(2.05f);
    EXPECT_EQ(vip->phase(), Phase::Leaving);
    EXPECT_FALSE(aircraft->GetBool("Down"));
    EXPECT_FALSE(magic->activeSelf());
    EXPECT_TRUE(flight->GetBool("Go"));
    EXPECT_TRUE(fan1->activeSelf());
    StepSeconds(9.9f);
    EXPECT_EQ(vip->phase(), Phase::Leaving);
    StepSeconds(0.15f);
    ExpectAway();
    EXPECT_EQ(flight->CurrentStateName(), "away") << "the flight animator is back in its entry state";
    StepSeconds(3.0f);
    EXPECT_FALSE(vip->isDown) << "no landing is seen while it is away";
    EXPECT_EQ(screens->ad1Shown, 1);
}

TEST_F(HelicopterTest, AnOfferWhileItIsLeavingWaitsUntilItHasGoneThenFliesIn) {
    Send(TypeOfMessage::ShowHelicopterAD);
    StepUntilPhase(Phase::Landed, 6.0f);
    ASSERT_EQ(vip->phase(), Phase::Landed);
    Send(TypeOfMessage::ShowHelicopterAD);  // already there: nothing changes
    EXPECT_EQ(vip->phase(), Phase::Landed);
    EXPECT_FALSE(vip->comeOnWaiting());

    Send(TypeOfMessage::HideHelicopterAD);
    StepSeconds(3.0f);
    ASSERT_EQ(vip->phase(), Phase::Leaving);
    Send(TypeOfMessage::ShowHelicopterAD);
    EXPECT_TRUE(vip->comeOnWaiting());
    EXPECT_EQ(vip->phase(), Phase::Leaving) << "the leaving flight is not disturbed";
    StepSeconds(9.1f);
    EXPECT_EQ(vip->phase(), Phase::Arriving) << "reset and flying in again";
    EXPECT_FALSE(vip->comeOnWaiting());
    EXPECT_TRUE(heli->activeSelf());
    EXPECT_TRUE(flight->GetBool("ComeOn"));
    EXPECT_FALSE(flight->GetBool("Go"));
    EXPECT_NE(flight->CurrentStateName(), "降落");
    StepUntilPhase(Phase::Landed, 6.0f);
    EXPECT_EQ(vip->phase(), Phase::Landed);
    EXPECT_EQ(screens->ad1Shown, 2);
}

TEST_F(HelicopterTest, ACloseWithNoHelicopterThereIsIgnored) {
    Send(TypeOfMessage::HideHelicopterAD);
    StepSeconds(3.0f);
    ExpectAway();
}

class BalloonTest : public EffectsFixture {};

TEST_F(BalloonTest, EachTapShowsTheEffectAndSchedulesItsOwnHiding) {
    SceneObject* effect = SceneObject::Create("BalloonBurst");
    auto* balloon = SceneObject::Create("Balloon")->AddComponent<BalloonEffect>();
    balloon->Effect = effect;
    balloon->EffectTime = 1.0f;
    Step();
    EXPECT_FALSE(effect->activeSelf());

    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::ClickBalloon, "");
    EXPECT_TRUE(effect->activeSelf());
    StepSeconds(0.5f);
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::ClickBalloon, "");
    StepSeconds(0.45f);
    EXPECT_TRUE(effect->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(effect->activeSelf()) << "hidden a second after the first tap";
    StepSeconds(0.5f);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace effects_test
