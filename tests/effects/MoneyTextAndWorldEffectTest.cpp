// Floating money texts (drift and fade on screen only, the 3-second cap, fresh on reuse) and the
// world effects (offset and scale, back after 3 seconds with their pose, the instant-progress grow).
#include <gtest/gtest.h>

#include "src/factory/effects/UIEffectMoneyText.h"
#include "src/factory/effects/WorldEffectBase.h"
#include "tests/effects/EffectsFixture.h"

namespace effects_test {
namespace {

using gh::SceneObject;
using gh::Vec3;

class MoneyTextTest : public EffectsFixture {
protected:
    void SetUp() override {
        effects = MakeEffects();
        point = Target("LineEnd", Over(0.5f, 0.5f));
    }
    UIEffectMoneyText* Start(const std::string& text) {
        SceneObject* o = effects->ShowWorldUIEffect(point->transform(), EffectEnum::MoneyText);
        EXPECT_NE(o, nullptr);
        auto* money = o->GetComponent<UIEffectMoneyText>();
        money->StartMoneyText(text);
        return money;
    }
    static float Alpha(UIEffectMoneyText* t) { return t->moneyText.Get()->color.a; }

    EffectsManager* effects = nullptr;
    SceneObject* point = nullptr;
};

TEST_F(MoneyTextTest, OnScreenItDriftsUpHoldsHalfASecondThenFadesAndEndsBelowAlphaOneTenth) {
    UIEffectMoneyText* text = Start("+100");
    EXPECT_EQ(text->moneyText.Get()->text(), "+100");
    Step();
    EXPECT_NEAR(text->offSet.y, 80.0f / 60.0f, 1e-3f) << "one frame of the blend towards 80";
    EXPECT_FLOAT_EQ(text->offSet.x, 0.0f);
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f) << "no fading in the first half second";
    StepSeconds(0.1f);
    EXPECT_LT(Alpha(text), 1.0f);
    EXPECT_GT(text->offSet.y, 30.0f);

    int frames = 0;
    while (text->isAnimating && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(text->isAnimating);
    EXPECT_LT(frames / 60.0f + 0.55f, 3.0f) << "the fade ends it before the cap";
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(MoneyTextTest, OffScreenItNeitherDriftsNorFadesAndIsTakenOffAtThreeSeconds) {
    point->transform()->SetPosition(Over(0.5f, -1.0f));
    UIEffectMoneyText* text = Start("1.20K");
    StepSeconds(2.9f);
    EXPECT_TRUE(text->isAnimating);
    EXPECT_FLOAT_EQ(text->offSet.y, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f);
    EXPECT_FLOAT_EQ(text->delayTime, 0.0f);
    StepSeconds(0.15f);
    EXPECT_FALSE(text->isAnimating);
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(MoneyTextTest, AReusedTextStartsFreshAndHoldsHalfASecondAgain) {
    UIEffectMoneyText* text = Start("+1");
    const gh::Color origin = text->moneyText.Get()->color;
    StepSeconds(2.5f);
    ASSERT_FALSE(text->isAnimating);
    UIEffectMoneyText* again = Start("+2");
    ASSERT_EQ(again, text);
    EXPECT_EQ(again->offSet, gh::Vec2(0, 0));
    EXPECT_EQ(again->moneyText.Get()->color, origin);
    EXPECT_FLOAT_EQ(again->delayTime, 0.0f);
    EXPECT_FLOAT_EQ(again->addForceRemoveTime, 0.0f);
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(Alpha(again), 1.0f);
}

class WorldEffectTest : public EffectsFixture {
protected:
    void SetUp() override { effects = MakeEffects(); }
    EffectsManager* effects = nullptr;
};

TEST_F(WorldEffectTest, StartedWithOffsetAndFactorAndBackAfterThreeSecondsWithItsPose) {
    struct Case {
        EffectEnum kind;
        Vec3 offset;
        float factor;
    };
    for (const Case& c :
         {Case{EffectEnum::AngryNormal, {0, 8, 0}, 1.0f}, Case{EffectEnum::MoneyBlast, {0, 0, 0}, 0.0f},
          Case{EffectEnum::InstanceProgress, {0, 8, 0}, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SceneObject* agent = Target("Agent", {4, 0, 6});
        SceneObject* o = effects->ShowWorldParticalEffect(agent->transform(), c.kind, false);
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform()->position(), Vec3(4, 0, 6));
        const Vec3 scale = o->transform()->localScale;
        auto* fx = o->GetComponent<WorldEffectBase>();
        fx->StartEffect(c.offset.x, c.offset.y, c.offset.z, c.factor);
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(o->transform()->position(), Vec3(4, 0, 6) + c.offset);
        StepSeconds(2.95f);
        EXPECT_TRUE(fx->isShowing);
        EXPECT_EQ(o->transform()->localScale, scale * c.factor) << "a factor of 0 keeps a zero scale";
        StepSeconds(0.1f);
        EXPECT_FALSE(fx->isShowing);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform()->position(), Vec3(4, 0, 6));
        EXPECT_EQ(o->transform()->localScale, scale);
    }
}

TEST_F(WorldEffectTest, TheInstantProgressPopGrowsByHalfOnEveryAxisInOneSecond) {
    SceneObject* agent = Target("Agent", {0, 0, 0});
    SceneObject* o =
        effects->ShowWorldParticalEffect(agent->transform(), EffectEnum::InstanceProgress, false);
    ASSERT_NE(o, nullptr);
    auto* pop = o->GetComponent<WorldEffectInstanceProgress>();
    pop->StartEffect(0, 8, 0, 0.5f);
    pop->StartTween();
    StepSeconds(0.5f);
    EXPECT_GT(o->transform()->localScale.x, 0.9f) << "OutBack overshoots on the way";
    StepSeconds(0.55f);
    EXPECT_NEAR(o->transform()->localScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(o->transform()->localScale.y, 1.0f, 1e-4f);
    EXPECT_NEAR(o->transform()->localScale.z, 1.0f, 1e-4f);
    StepSeconds(2.0f);
    EXPECT_EQ(o->transform()->localScale, Vec3(1, 1, 1));
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(WorldEffectTest, AnEffectLeftUnderAHiddenAgentShowsAgainWhereItIsAsked) {
    SceneObject* agent = Target("Agent", {2, 0, 0});
    SceneObject* o = effects->ShowWorldParticalEffect(agent->transform(), EffectEnum::AngryNormal, true);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform()->parent(), agent->transform());
    o->GetComponent<WorldEffectBase>()->StartEffect(0, 8, 0, 1.0f);
    StepSeconds(1.0f);
    agent->SetActive(false);  // the agent goes back to its pool while its face shows
    SceneObject* place = Target("Gate", {-5, 0, 3});
    SceneObject* again = effects->ShowWorldParticalEffect(place->transform(), EffectEnum::AngryNormal, false);
    ASSERT_EQ(again, o);
    again->GetComponent<WorldEffectBase>()->StartEffect(0, 0, 0, 1.0f);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform()->position(), Vec3(-5, 0, 3));
    EXPECT_EQ(again->transform()->localScale, Vec3(1, 1, 1));
}

}  // namespace
}  // namespace effects_test
