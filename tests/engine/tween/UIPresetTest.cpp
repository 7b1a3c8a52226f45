// UI presets: reading the data form, their start and end values, delays and durations,
// and playing them in real time.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

constexpr const char* kSlideIn = R"({
  "name": "SlideIn", "category": "Panels", "type": "Show",
  "move":  { "direction": "Left", "ease": "Linear", "delay": 0.1, "duration": 0.4 },
  "scale": { "scale": [0.5, 0.5, 1], "ease": "Linear", "duration": 0.2 },
  "fade":  { "alpha": 0, "ease": "Linear", "delay": 0.2, "duration": 0.5 },
  "rotate": { "enabled": false, "rotation": [0, 0, 90] }
})";

TEST(UIPreset, ReadsTheDataForm) {
    std::string error;
    auto p = UIPreset::FromText(kSlideIn, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->name, "SlideIn");
    EXPECT_EQ(p->category, "Panels");
    EXPECT_EQ(p->kind, UIAnimKind::Show);
    EXPECT_TRUE(p->realTime);
    EXPECT_TRUE(p->move.enabled);
    EXPECT_EQ(p->move.ease, Ease::Linear);
    EXPECT_FALSE(p->rotate.enabled);
    EXPECT_EQ(p->rotation, Vec3(0, 0, 90));
    EXPECT_TRUE(p->enabled());
    EXPECT_FLOAT_EQ(p->startDelay(), 0.0f);     // scale starts at once
    EXPECT_FLOAT_EQ(p->totalDuration(), 0.7f);  // fade: 0.2 + 0.5
}

TEST(UIPreset, RefusesValuesThatDoNotFit) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"[1, 2]", "JSON object"},
        {R"({"type": "Sideways"})", "\"type\""},
        {R"({"move": {"ease": "Wobbly"}})", "\"ease\""},
        {R"({"move": {"duration": -1}})", "\"duration\""},
        {R"({"move": {"direction": "Up"}})", "\"direction\""},
        {R"({"scale": {"scale": [1, 2]}})", "\"scale\""},
        {R"({"fade": 3})", "\"fade\""},
        {"{ not json", "JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(UIPreset::FromText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(UIPreset, ShowComesFromThePresetValuesAndHideGoesToThem) {
    auto show = UIPreset::FromText(kSlideIn);
    ASSERT_TRUE(show);
    UIPreset hide = *show;
    hide.kind = UIAnimKind::Hide;
    PresetFrame frame{{1080, 1920}, {400, 300}, {0.5f, 0.5f}};
    const Vec3 start{20, 30, 0};
    EXPECT_EQ(show->MoveFrom(frame, start), Vec3(-540 - 200, 30, 0));  // just off the left edge
    EXPECT_EQ(show->MoveTo(frame, start), start);
    EXPECT_EQ(hide.MoveFrom(frame, start), start);
    EXPECT_EQ(hide.MoveTo(frame, start), Vec3(-740, 30, 0));
    EXPECT_EQ(show->ScaleFrom(Vec3::one()), Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(hide.ScaleTo(Vec3::one()), Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(show->FadeFrom(1.0f), 0.0f);
    EXPECT_EQ(hide.FadeTo(1.0f), 0.0f);

    UIPreset p = *show;
    struct Case {
        MoveDirection d;
        Vec3 at;
    } cases[] = {{MoveDirection::Right, {740, 30, 0}},
                 {MoveDirection::Top, {20, 1110, 0}},
                 {MoveDirection::Bottom, {20, -1110, 0}},
                 {MoveDirection::TopLeft, {-740, 1110, 0}},
                 {MoveDirection::BottomRight, {740, -1110, 0}}};
    for (const auto& c : cases) {
        p.direction = c.d;
        EXPECT_EQ(p.DirectionPosition(frame, start), c.at) << EnumInfo<MoveDirection>::Name(c.d);
    }
    p.direction = MoveDirection::Custom;
    p.customPosition = {1, 2, 3};
    EXPECT_EQ(p.DirectionPosition(frame, start), Vec3(1, 2, 3));
}

TEST(UIPreset, PunchPresetsCountOnlyTheirPunches) {
    auto p = UIPreset::FromText(R"({"type": "Punch", "move": {"duration": 3},
        "punchScale": {"punch": [0.2, 0.2, 0], "delay": 0.05, "duration": 0.3}})");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->enabled());
    EXPECT_FLOAT_EQ(p->startDelay(), 0.05f);
    EXPECT_FLOAT_EQ(p->totalDuration(), 0.35f);
    p->punchScale.enabled = false;
    EXPECT_FALSE(p->enabled());
    EXPECT_FLOAT_EQ(p->totalDuration(), 0.0f);
}

class UIPresetPlay : public test::EngineFixture {
protected:
    SceneObject* panel = SceneObject::Create("Panel");
    Vec3 pos{7, 7, 7}, scale{9, 9, 9};
    float alpha = 0.5f;
    PresetTarget Target() {
        PresetTarget t;
        t.target = panel;
        t.setPosition = [this](const Vec3& v) { pos = v; };
        t.setScale = [this](const Vec3& v) { scale = v; };
        t.setAlpha = [this](float a) { alpha = a; };
        return t;
    }
};

TEST_F(UIPresetPlay, ShowRunsInRealTimeFromTheStartValuesPutInPlaceAtOnce) {
    auto p = UIPreset::FromText(kSlideIn);
    ASSERT_TRUE(p);
    PresetFrame frame{{1080, 1920}, {400, 300}};
    auto tweens = UIPresetPlayer::Play(*p, Target(), frame);
    EXPECT_EQ(tweens.size(), 3u);      // rotate is disabled
    EXPECT_EQ(pos, Vec3(-740, 0, 0));  // waiting out its delay off screen
    EXPECT_EQ(alpha, 0.0f);
    Time::SetTimeScale(0.0f);  // the game is paused: screens still animate
    Step(0.3f);
    EXPECT_NEAR(pos.x, -740.0f + 740.0f * 0.5f, 1e-3f);
    EXPECT_NEAR(alpha, 0.2f, 1e-5f);
    Step(0.5f);
    EXPECT_EQ(pos, Vec3::zero());
    EXPECT_EQ(scale, Vec3::one());
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0);
}

TEST_F(UIPresetPlay, PunchKicksAndSettlesAndDiesWithItsElement) {
    auto p =
        UIPreset::FromText(R"({"type": "Punch", "punchScale": {"punch": [0.3, 0.3, 0], "duration": 0.4}})");
    ASSERT_TRUE(p);
    PresetStart start;
    auto tweens = UIPresetPlayer::Play(*p, Target(), {}, start);
    ASSERT_EQ(tweens.size(), 1u);
    Step(0.05f);
    EXPECT_GT(scale.x, 1.0f);
    Step(0.4f);
    EXPECT_EQ(scale, Vec3::one());

    UIPresetPlayer::PunchScale(*p, Target(), Vec3::one());
    Step(0.05f);
    const Vec3 at = scale;
    Object::Destroy(panel);
    Step(0.1f);
    EXPECT_EQ(scale, at);
}

}  // namespace
