// The effects drawn: a progress ring and a money text over a fixture scene, in an off-screen
// picture of the game's screen, where the screen placement puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/backend_sdl/SdlFrontEnd.h"
#include "src/factory/effects/UIEffectCircleProgress.h"
#include "src/factory/effects/UIEffectMoneyText.h"
#include "tests/effects/EffectsFixture.h"

namespace effects_test {
namespace {

using gh::Color;
using gh::SceneObject;
using gh::Vec2;

constexpr float kScale = 0.5f;  // 540 x 960 picture of the 1080 x 1920 screen

class EffectsPictureTest : public EffectsFixture {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        gh::SdlFrontEndSettings s;
        s.target = gh::SdlFrontEndSettings::Target::Offscreen;
        s.width = 540;
        s.height = 960;
        s.audio = false;
        std::string error;
        frontEnd = gh::SdlFrontEnd::Create(engine, s, &error);
        ASSERT_TRUE(frontEnd) << "no off-screen front end: " << error;
    }
    void Frame() {
        frontEnd->PumpEvents();
        Step();
        frontEnd->Draw();
    }
    Color At(Vec2 screen) const {
        auto c = frontEnd->ReadPixel(static_cast<int>(std::floor(screen.x * kScale)),
                                     static_cast<int>(std::floor((kScreenH - screen.y) * kScale)));
        EXPECT_TRUE(c.has_value());
        return c.value_or(Color::clear());
    }
    // Screen point of an effect anchored at the centre of the full-screen root.
    static Vec2 Screen(Vec2 anchored) { return {kScreenW * 0.5f + anchored.x, kScreenH * 0.5f + anchored.y}; }
    static bool Near(const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.12f;
    }
    // Pixels of colour `c` in a screen rectangle around `centre`.
    int Count(Vec2 centre, Vec2 half, const Color& c) const {
        int n = 0;
        for (float y = centre.y - half.y; y < centre.y + half.y; y += 1.0f / kScale)
            for (float x = centre.x - half.x; x < centre.x + half.x; x += 1.0f / kScale)
                if (Near(At({x, y}), c)) ++n;
        return n;
    }

    std::unique_ptr<gh::SdlFrontEnd> frontEnd;
};

TEST_F(EffectsPictureTest, ARingAndAMoneyTextAreDrawnWhereThePlacementPutsThem) {
    EffectsManager* effects = MakeEffects();
    SceneObject* station = Target("Station", Over(0.3f, 0.7f));
    SceneObject* lineEnd = Target("LineEnd", Over(0.7f, 0.3f));

    SceneObject* ringObject = effects->ShowWorldUIEffect(station->transform(), EffectEnum::CircleProgress);
    ASSERT_NE(ringObject, nullptr);
    auto* ring = ringObject->GetComponent<UIEffectCircleProgress>();
    ring->StartProgress(4.0f);
    for (int i = 0; i < 96; ++i) Frame();
    EffectsManager::ShowMoneyText(lineEnd->transform(), "+8888");  // a car is sold
    SceneObject* textObject = Oxbow::OxPool::Instance().PooledObjects["MoneyText"].front().poolObject.Get();
    ASSERT_TRUE(textObject->activeSelf());
    for (int i = 0; i < 24; ++i) Frame();  // 2 s: the ring half full; the text has drifted, not yet faded

    // The formula: (vx * W - W / 2, vy * H - H / 2) from the root's centre.
    const Vec2 ringAt = Screen(UIEffectBase::ScreenPlacement({0.3f, 0.7f}, {kScreenW, kScreenH}, {0, 0}));
    EXPECT_NEAR(ringObject->GetComponent<gh::RectTransform>()->anchoredPosition().x,
                ringAt.x - kScreenW * 0.5f, 0.5f);
    const Color fill = ring->CircleImg.Get()->color;
    const Color back{0.12f, 0.14f, 0.2f};
    // Half full, clockwise from the top: the right half of the ring is drawn, the left is the backing.
    EXPECT_GT(Count({ringAt.x + 20, ringAt.y}, {12, 24}, fill), 40)
        << "the filled half where the ring belongs";
    EXPECT_EQ(Count({ringAt.x - 20, ringAt.y}, {12, 24}, fill), 0) << "the empty half";
    EXPECT_GT(Count({ringAt.x - 20, ringAt.y}, {12, 24}, back), 0);
    EXPECT_EQ(Count({ringAt.x + 20, 1920 - ringAt.y}, {12, 24}, fill), 0) << "and nowhere else";

    if (!frontEnd->hasFont()) GTEST_SKIP() << "no font installed (fonts-wqy-microhei)";
    auto* text = textObject->GetComponent<UIEffectMoneyText>();
    ASSERT_TRUE(text->isAnimating);
    const Vec2 textAt =
        Screen(UIEffectBase::ScreenPlacement({0.7f, 0.3f}, {kScreenW, kScreenH}, text->offSet));
    const Color gold = text->moneyText.Get()->color;
    auto inked = [&](Vec2 centre) {
        int n = 0;
        for (float y = centre.y - 30; y < centre.y + 30; y += 2)
            for (float x = centre.x - 120; x < centre.x + 120; x += 2) {
                Color p = At({x, y});
                if (p.r > 0.3f && p.r > p.b + 0.15f && p.g > p.b) ++n;
            }
        return n;
    };
    EXPECT_GT(inked(textAt), 30) << "the text's gold where it floats (alpha " << gold.a << ")";
    EXPECT_EQ(inked({textAt.x, textAt.y - 300}), 0);
}

}  // namespace
}  // namespace effects_test
