// The progress ring: filling on screen, time running off screen, the 20-second cap, a changed
// work time keeping the share filled, and a ring with no fill time.
#include <gtest/gtest.h>

#include <cmath>

#include "src/factory/effects/UIEffectCircleProgress.h"
#include "tests/effects/EffectsFixture.h"

namespace effects_test {
namespace {

using gh::SceneObject;

class ProgressRingTest : public EffectsFixture {
protected:
    void SetUp() override {
        effects = MakeEffects();
        point = Target("Station3", Over(0.5f, 0.5f));
    }
    UIEffectCircleProgress* StartRing(float seconds) {
        SceneObject* o = effects->ShowWorldUIEffect(point->transform(), EffectEnum::CircleProgress);
        EXPECT_NE(o, nullptr);
        if (!o) return nullptr;
        EXPECT_FALSE(o->activeSelf()) << "handed out still hidden";
        auto* ring = o->GetComponent<UIEffectCircleProgress>();
        ring->StartProgress(seconds);
        return ring;
    }
    float Fill(UIEffectCircleProgress* ring) { return ring->CircleImg.Get()->fillAmount; }
    static bool Running(UIEffectCircleProgress* ring) {
        return ring->isFilling && ring->gameObject()->activeSelf();
    }
    void OffScreen() { point->transform()->SetPosition(Over(3.0f, 0.5f)); }
    void OnScreen() { point->transform()->SetPosition(Over(0.5f, 0.5f)); }

    EffectsManager* effects = nullptr;
    SceneObject* point = nullptr;
};

TEST_F(ProgressRingTest, FillsOnScreenAndGoesBackToItsPoolWhenFull) {
    UIEffectCircleProgress* ring = StartRing(2.0f);
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_EQ(ring->transform()->parent(), uiRoot->transform());
    StepSeconds(1.0f);
    EXPECT_NEAR(Fill(ring), 0.5f, 0.01f);
    StepSeconds(1.05f);
    EXPECT_FALSE(Running(ring));
    EXPECT_FLOAT_EQ(Fill(ring), 0.0f);
    EXPECT_FLOAT_EQ(ring->curFillTime, 0.0f);
}

TEST_F(ProgressRingTest, ANewWorkTimeKeepsTheShareFilled) {
    UIEffectCircleProgress* ring = StartRing(10.0f);
    StepSeconds(5.0f);
    ring->UpdateFillTime(4.0f);
    EXPECT_NEAR(ring->curFillScale, 0.5f, 0.01f);
    EXPECT_NEAR(ring->curFillTime, 2.0f, 0.02f);
    EXPECT_FLOAT_EQ(ring->FillTime(), 4.0f);
    StepSeconds(1.9f);
    EXPECT_TRUE(Running(ring));
    StepSeconds(0.2f);
    EXPECT_FALSE(Running(ring)) << "two more seconds fill the four-second ring";
}

TEST_F(ProgressRingTest, OffScreenTimeRunsOnAndTheRingCompletesOnItsFirstFrameBack) {
    OffScreen();
    UIEffectCircleProgress* ring = StartRing(2.0f);
    StepSeconds(3.0f);
    EXPECT_TRUE(Running(ring)) << "off screen nothing completes";
    EXPECT_FLOAT_EQ(Fill(ring), 0.0f) << "nor is the fill drawn";
    EXPECT_GT(ring->curFillTime, 2.9f);
    OnScreen();
    Step();
    EXPECT_FALSE(Running(ring));
}

TEST_F(ProgressRingTest, ARingIsTakenOffAtTwentySecondsWithoutFillingUp) {
    UIEffectCircleProgress* ring = StartRing(30.0f);
    StepSeconds(19.9f);
    EXPECT_TRUE(Running(ring));
    EXPECT_NEAR(Fill(ring), 19.9f / 30.0f, 0.01f);
    StepSeconds(0.15f);
    EXPECT_FALSE(Running(ring));
    EXPECT_FLOAT_EQ(ring->addForceRemoveTime, 0.0f);
}

TEST_F(ProgressRingTest, ZeroFillTimeCompletesOnItsFirstFrameOnScreenWithoutAFractionOfNothing) {
    // On screen: the first frame.
    UIEffectCircleProgress* ring = StartRing(0.0f);
    Step();
    EXPECT_FALSE(Running(ring));
    EXPECT_FALSE(std::isnan(ring->curFillScale));

    // Off screen: it waits for the screen (or the cap), and a new time keeps it full.
    OffScreen();
    ring = StartRing(0.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(Running(ring));
    ring->UpdateFillTime(0.0f);
    EXPECT_FALSE(std::isnan(ring->curFillScale));
    EXPECT_FALSE(std::isnan(ring->curFillTime));
    ring->UpdateFillTime(6.0f);
    EXPECT_FLOAT_EQ(ring->curFillScale, 1.0f);
    OnScreen();
    Step();
    EXPECT_FALSE(Running(ring));
}

TEST_F(ProgressRingTest, EveryStartCountsAsANewRunAndTheFireFollowsItsCalls) {
    UIEffectCircleProgress* ring = StartRing(1.0f);
    const std::uint64_t first = ring->AgentProgressRun();
    ring->ShowFire();
    EXPECT_TRUE(ring->Fire.Get()->activeSelf());
    StepSeconds(1.1f);
    EXPECT_FALSE(ring->Fire.Get()->activeSelf()) << "a completed ring puts its fire out";
    UIEffectCircleProgress* again = StartRing(1.0f);
    EXPECT_EQ(again, ring) << "the free clone comes first";
    EXPECT_GT(again->AgentProgressRun(), first);
}

}  // namespace
}  // namespace effects_test
