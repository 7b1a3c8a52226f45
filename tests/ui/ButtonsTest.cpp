// Shared button components, driven by mouse clicks fed to the input.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "src/ui/buttons/BtnLongTap.h"
#include "src/ui/buttons/BtnSound.h"
#include "src/ui/buttons/BtnSound2.h"
#include "src/ui/buttons/ButtonClickManager.h"
#include "src/ui/buttons/CpoyButtonWord.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// Buttons are built by hand on one stretched panel and clicked through the real input path, so hit
// testing and component start-up take part in the tests.
class Buttons : public UiTestFixture {
protected:
    void SetUp() override {
        WritePlainCanvas("Canvas_task");
        WritePlainCanvas("Canvas_shop");
        MakeScene();
        panel = gh::SceneObject::Create("Buttons", gui->transform());
        auto* r = panel->AddComponent<gh::RectTransform>();
        // Anchors at opposite corners with no extra size give the panel the parent's full area, so
        // a position of (0, 0) in MakeButton is the centre of the canvas.
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
    }
    // A button at a canvas-centre offset.
    gh::SceneObject* MakeButton(const std::string& name, gh::Vec2 pos) {
        // The image gives the button an area to hit. A component added afterwards needs a Step
        // before input, so the callers step once when their button is complete.
        auto* o = gh::SceneObject::Create(name, panel->transform());
        auto* r = o->AddComponent<gh::RectTransform>();
        r->sizeDelta = {200, 100};
        r->SetAnchoredPosition(pos);
        o->AddComponent<gh::Image>();
        o->AddComponent<gh::Button>();
        return o;
    }
    // Queues a press without a release and without a step, so the button stays held until
    // Release(); Tap() is for whole clicks.
    void Press(gh::SceneObject& o) {
        input.MoveMouse(CentreOf(o));
        input.PressMouseButton(0);
    }
    void Release(gh::SceneObject& o) {
        input.MoveMouse(CentreOf(o));
        input.ReleaseMouseButton(0);
    }
    gh::SceneObject* panel = nullptr;
};

TEST_F(Buttons, SoundButtonOpensClosesOrOnlySounds) {
    auto* open = MakeButton("Open", {0, 0});
    auto* sound = open->AddComponent<BtnSound>();
    sound->typeCanvas = CanvasTypeK::TASK;
    // 300 units apart with a height of 100, so the two buttons do not overlap. Both name the same
    // canvas, and isBack turns opening into closing.
    auto* back = MakeButton("Back", {0, 300});
    auto* close = back->AddComponent<BtnSound>();
    close->typeCanvas = CanvasTypeK::TASK;
    close->isBack = true;
    Step();

    Tap(CentreOf(*open));
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::TASK});
    Tap(CentreOf(*back));
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(ui->Show(CanvasTypeK::SHOP));  // the gate is open again
    ui->Hide(CanvasTypeK::SHOP, true, 0.4f);

    // With canvas control off, the same click leaves the queue empty.
    sound->canCtrlUICanvas = false;
    Tap(CentreOf(*open));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(Buttons, SecondSoundTypes) {
    struct Case {
        int type;
        std::string sound;
    };
    // Type 3 takes the button's own name, and the unknown value 7 falls back to the sound of type
    // 0.
    const Case cases[] = {{0, "打开关闭窗口"}, {1, "升级音效"}, {2, "阶段升级音效"}, {3, "mine"}, {7, "打开关闭窗口"}};
    for (const Case& c : cases)
        EXPECT_EQ(BtnSound2::SoundFor(static_cast<BtnSoundType>(c.type), "mine"), c.sound) << c.type;
}

// The part of the interval above 0.1 s halves after each repeat: 0.5, 0.3, 0.2, 0.15, 0.125.
// Together with the hold time the first five repeats end at about 1.375 s, inside the 1.5 s
// stepped below.
TEST_F(Buttons, LongPressRepeatsAtHalvingIntervals) {
    auto* o = MakeButton("Hold", {0, 0});
    auto* held = o->AddComponent<BtnLongTap>();
    std::vector<float> at;
    float t = 0.0f;
    held->longTap.AddListener([&] { at.push_back(t); });
    Step();

    constexpr float dt = 0.025f;
    Press(*o);
    for (int i = 0; i < 60; ++i) {  // 1.5 s
        Step(dt);
        t += dt;
    }
    // Held once past 0.1 s, then repeats after 0.5, 0.3, 0.2, 0.15, 0.125 ... towards 0.1.
    ASSERT_GE(at.size(), 5u);
    EXPECT_NEAR(at[0], 0.1f + 0.5f, 2 * dt);  // held just past 0.1 s, first repeat 0.5 s on
    const float expected[] = {0.3f, 0.2f, 0.15f, 0.125f};
    // A repeat can fire only on a frame, so each gap may be off by one frame of 0.025 s.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(at[i + 1] - at[i], expected[i], dt + 1e-4f) << i;
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.1f - 1e-4f);

    // Released: no more repeats.
    Release(*o);
    // The release takes effect in this frame; the count is read after it.
    Step(dt);
    const std::size_t count = at.size();
    StepSeconds(1.0f);
    EXPECT_EQ(at.size(), count);
}

// The hold limit is exclusive: two frames of 0.05 s reach exactly 0.1 s and do not count as held,
// and the third does.
TEST_F(Buttons, PressOfExactlyTheHoldTimeIsNotYetHeld) {
    auto* o = MakeButton("Hold", {0, 0});
    auto* held = o->AddComponent<BtnLongTap>();
    Step();
    Press(*o);
    Step(0.05f);  // the press arrives; the first 0.05 s counts
    Step(0.05f);
    EXPECT_FLOAT_EQ(held->downTime, 0.1f);
    EXPECT_FALSE(held->isPress);
    Step(0.05f);
    EXPECT_TRUE(held->isPress);
}

TEST_F(Buttons, LongPressEndsWhenItsScreenHides) {
    auto* o = MakeButton("Hold", {0, 0});
    auto* held = o->AddComponent<BtnLongTap>();
    int repeats = 0;
    held->longTap.AddListener([&] { ++repeats; });
    Step();
    Press(*o);
    StepSeconds(0.8f);
    ASSERT_GT(repeats, 0);
    // Hiding and showing again without a release leaves the mouse button down, so it is the hiding
    // itself that must end the press.
    panel->SetActive(false);
    panel->SetActive(true);
    const int before = repeats;
    StepSeconds(1.0f);
    EXPECT_EQ(repeats, before);
    EXPECT_FALSE(held->isDown);
}

TEST_F(Buttons, HeldSoundButtonWarnsWhileDisabled) {
    auto* o = MakeButton("Hold", {0, 0});
    o->AddComponent<BtnLongTap>();
    auto* sound = o->AddComponent<BtnSound2>();
    Step();
    EXPECT_EQ(sound->name3, "升级音效");
    gh::LogCapture logs;
    Press(*o);
    Step();
    // Turned off while the press is held. The 0.8 s then covers the first repeat at about 0.6 s,
    // which logs the warning.
    o->GetComponent<gh::Button>()->interactable = false;
    StepSeconds(0.8f);
    EXPECT_TRUE(logs.Contains("不可以点击声音了"));
}

// The first click goes through and locks the button for 3 s: a tap after 2.5 s is ignored and one
// after 3.1 s counts. The release turns interactable on even if other code had turned it off in
// between.
TEST_F(Buttons, ClickLockHoldsThreeSecondsAndThenReleases) {
    auto* o = MakeButton("Claim", {0, 0});
    int clicks = 0;
    o->GetComponent<gh::Button>()->onClick.AddListener([&] { ++clicks; });
    o->AddComponent<ButtonClickManager>();
    Step();
    Tap(CentreOf(*o));
    EXPECT_EQ(clicks, 1);
    StepSeconds(2.5f);
    Tap(CentreOf(*o));
    EXPECT_EQ(clicks, 1);
    o->GetComponent<gh::Button>()->interactable = false;  // something else turns it off meanwhile
    StepSeconds(0.6f);
    EXPECT_TRUE(o->GetComponent<gh::Button>()->interactable);
    Tap(CentreOf(*o));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, CopyButtonPutsItsLabelOnTheClipboard) {
    // The clipboard backend is process-wide, so it is reset before the test and again after it;
    // copying and reading back work with none installed.
    gh::Clipboard::Install(nullptr);
    auto* o = gh::SceneObject::Create("Code", panel->transform());
    o->AddComponent<gh::RectTransform>()->sizeDelta = {300, 100};
    o->AddComponent<gh::Text>()->SetText("GH-2025-兑换");
    o->AddComponent<gh::Button>();
    o->AddComponent<CpoyButtonWord>();
    Step();
    Tap(CentreOf(*o));
    EXPECT_EQ(gh::Clipboard::GetText(), "GH-2025-兑换");
    gh::Clipboard::Install(nullptr);
}

}  // namespace
}  // namespace ui_test
