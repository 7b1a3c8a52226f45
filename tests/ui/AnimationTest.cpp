// Tween and panel animations of screens: completions per canvas, Left2Right offsets, panel
// presets and their callbacks, developer keys.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/ui/anim/CanvasAnimationManager.h"
#include "src/ui/anim/FadeK.h"
#include "src/ui/anim/MoveK.h"
#include "src/ui/anim/QorvBtnAnim.h"
#include "src/ui/anim/QorvPanelAnim.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// The distance a Left2Right slide starts from its resting place, in canvas units: a rest at x =
// 100 gives a start at 100 - 540 = -440.
constexpr float kHalfScreen = 540.0f;

// Writes small canvases and presets into the content folder, so durations and offsets are known
// exactly and do not depend on the shipped screens.
class Animations : public UiTestFixture {
protected:
    void SetUp() override {
        // Two slides and a fade, all 0.3 s.
        WriteCanvas("Canvas_task", R"({ "type": "CanvasAnimationManager" })", R"(
            { "name": "Slide", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [400, 400],
                  "anchoredPosition": [100, 0] } },
                { "type": "MoveK", "fields": { "moveDir": "Left2Right", "valueDes": [100, 0, 0] } } ] },
            { "name": "Drop", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [400, 400],
                  "anchoredPosition": [0, 300] } },
                { "type": "MoveK", "fields": { "moveDir": "Top2Down", "valueDes": [0, 0, 0] } } ] },
            { "name": "Fade", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" },
                { "type": "FadeK", "fields": { "valueDes": 1 } } ] })");
        WritePlainCanvas("Canvas_shop");
        // The show preset needs 0.1 s of delay plus 0.2 s of scaling, and the hide preset 0.25 s,
        // so the half-second waits in the tests cover either one.
        WriteFile("ui/presets/PanelIn.uipreset.json",
                  R"({ "name": "PanelIn", "category": "Panels", "type": "Show",
                       "scale": { "scale": [0, 0, 1], "delay": 0.1, "duration": 0.2 } })");
        WriteFile("ui/presets/PanelOut.uipreset.json",
                  R"({ "name": "PanelOut", "category": "Panels", "type": "Hide",
                       "fade": { "alpha": 0, "duration": 0.25 } })");
        // A preset without any animation block, used as the disabled case.
        WriteFile("ui/presets/Off.uipreset.json", R"({ "name": "Off", "category": "Panels", "type": "Hide" })");
        WriteFile("ui/presets/Punch.uipreset.json",
                  R"({ "name": "Punch", "category": "Buttons", "type": "Punch",
                       "punchScale": { "punch": [0.2, 0.2, 0], "duration": 0.3 } })");
        MakeScene();
    }
    // Builds a screen whose panel calls OnStart and OnEnd on the canvas root, where the
    // CallCounter sits, so the tests can count the callbacks. The raw string is cut in the middle
    // to splice in the path of the hide preset; the show preset is the same for every caller. Call
    // it before the first Show of that canvas, which needs the file.
    void WritePanelCanvas(const std::string& name, const std::string& hidePreset) {
        WriteCanvas(name, R"({ "type": "CanvasAnimationManager" }, { "type": "CallCounter" })", R"(
            { "name": "Panel", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [400, 400] } },
                { "type": "Image" }, { "type": "CanvasGroup" },
                { "type": "QorvPanelAnim", "fields": { "animTypeShow": "Show", "animTypeHide": "Hide",
                    "animShow": { "asset": "ui/presets/PanelIn" }, "animHide": { "asset": ")" +
                                           hidePreset + R"(" },
                    "startEvent": { "calls": [ { "target": { "ref": "@root" }, "method": "OnStart" } ] },
                    "endEvent": { "calls": [ { "target": { "ref": "@root" }, "method": "OnEnd" } ] } } } ] })");
    }
    // Looks the slide up on the live canvas, so the task screen must have been shown before.
    MoveK* Slide() { return Canvas(CanvasTypeK::TASK)->transform()->Find("Slide")->GetComponent<MoveK>(); }
};

// Pins down the frame in which a hidden canvas is switched off: the check runs earlier in a frame
// than the tweens, so the last completion takes effect one frame later.
TEST_F(Animations, HiddenCanvasGoesInactiveAtTheCheckAfterItsThirdCompletion) {
    ui->Show(CanvasTypeK::TASK);
    AnimationManagerK& counter = AnimationManagerK::Instance();
    // One completion is expected from each of Slide, Drop and Fade.
    EXPECT_EQ(counter.allAnimCount, 3);
    StepSeconds(0.5f);
    ui->Hide(CanvasTypeK::TASK, true, 0.4f);
    auto* anim = Canvas(CanvasTypeK::TASK)->GetComponent<CanvasAnimationManager>();
    EXPECT_EQ(anim->runningTweens(), 3);
    // Steps frame by frame rather than by a fixed time, to stop in the very frame where the last
    // tween ends.
    while (anim->runningTweens() > 0) {
        EXPECT_TRUE(Canvas(CanvasTypeK::TASK)->activeSelf());
        Step();
    }
    // The last completion came in the tween stage, after this frame's check.
    EXPECT_TRUE(Canvas(CanvasTypeK::TASK)->activeSelf());
    Step();
    EXPECT_FALSE(Canvas(CanvasTypeK::TASK)->activeSelf());
}

// Completions are counted per canvas. With a shared count, the tweens of one screen's show could
// finish the hide of another.
TEST_F(Animations, EachCanvasWaitsForItsOwnHideTweens) {
    ui->Show(CanvasTypeK::SHOP);
    StepSeconds(0.5f);
    // Opens the panel gate by hand, so that the second Show is not held back by the first.
    ui->canShowPanel = true;
    // Equal-duration replacement: the task screen's show and the shop's hide run together.
    ui->Show(CanvasTypeK::TASK);
    StepSeconds(0.5f);
    EXPECT_FALSE(Active(CanvasTypeK::SHOP));
    EXPECT_TRUE(Active(CanvasTypeK::TASK));

    // A hide that starts before the show's tweens ended waits for the hide's own tweens.
    ui->Hide(CanvasTypeK::TASK, true, 0.4f);
    // Time from here: the task hide and the shop show start at 0, the shop hide at 0.15 s. At 0.35
    // s the task's 0.3 s tweens are over but the shop's hide is just 0.2 s old; at 0.55 s the
    // shop's is over too.
    ui->Show(CanvasTypeK::SHOP);
    StepSeconds(0.15f);
    ui->Hide(CanvasTypeK::SHOP, true, 0.4f);
    StepSeconds(0.2f);
    EXPECT_FALSE(Active(CanvasTypeK::TASK));
    EXPECT_TRUE(Active(CanvasTypeK::SHOP));  // its hide started 0.2 s ago
    StepSeconds(0.2f);
    EXPECT_FALSE(Active(CanvasTypeK::SHOP));
}

// The show comes 0.1 s into a hide of 0.3 s. It has to cancel the pending switch-off as well as
// turn the slide round, or the canvas would vanish once the old hide was counted as complete.
TEST_F(Animations, AShowDuringAHideKeepsTheCanvas) {
    ui->Show(CanvasTypeK::TASK);
    StepSeconds(0.5f);
    ui->Hide(CanvasTypeK::TASK, true, 0.4f);
    StepSeconds(0.1f);
    ASSERT_TRUE(ui->Show(CanvasTypeK::TASK));
    StepSeconds(1.0f);
    EXPECT_TRUE(Active(CanvasTypeK::TASK));
    EXPECT_EQ(Slide()->r->anchoredPosition3D(), (gh::Vec3{100, 0, 0}));
    EXPECT_FALSE(AnimationManagerK::Instance().IsWaitingToHide(*Canvas(CanvasTypeK::TASK)));
}

// Repeats the show because a start worked out from the current position would drift: after the
// first hide the slide rests at -440, and a second offset from there would give -980.
TEST_F(Animations, LeftToRightStartsHalfAScreenLeftOfItsPlaceOnEveryShow) {
    for (int show = 1; show <= 3; ++show) {
        ui->canShowPanel = true;
        ASSERT_TRUE(ui->Show(CanvasTypeK::TASK));
        EXPECT_EQ(Slide()->startValue, (gh::Vec3{100 - kHalfScreen, 0, 0})) << "show " << show;
        Step();
        // After one frame the slide is moving but has not yet arrived, which shows that it is
        // animated and not just placed.
        EXPECT_LT(Slide()->r->anchoredPosition3D().x, 100.0f);
        StepSeconds(0.5f);
        EXPECT_EQ(Slide()->r->anchoredPosition3D(), (gh::Vec3{100, 0, 0}));
        ui->Hide(CanvasTypeK::TASK, true, 0.4f);
        StepSeconds(0.5f);
        // A hide plays the slide back to its start, so the next show begins from the same x of
        // -440.
        EXPECT_EQ(Slide()->r->anchoredPosition3D(), (gh::Vec3{100 - kHalfScreen, 0, 0}));
        ASSERT_FALSE(Active(CanvasTypeK::TASK));
    }
}

TEST_F(Animations, FadedCanvasStartsSeeThroughAndFadesIn) {
    ui->Show(CanvasTypeK::TASK);
    auto* group = Canvas(CanvasTypeK::TASK)->transform()->Find("Fade")->GetComponent<gh::CanvasGroup>();
    // Read before any frame has run: the fade sets its start value during Show itself, so the
    // screen does not flash at full alpha for a frame.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(Animations, PanelRunsItsListenersOncePerShowAndHide) {
    WritePanelCanvas("Canvas_build", "ui/presets/PanelOut");
    ui->Show(CanvasTypeK::BUILD);
    auto* calls = Canvas(CanvasTypeK::BUILD)->GetComponent<CallCounter>();
    StepSeconds(0.5f);
    EXPECT_EQ(calls->starts, 1);  // enabled and ShowK in one frame: one show
    // Closed by hand so that the check below proves the hide opened it again.
    ui->canShowPanel = false;
    ui->Hide(CanvasTypeK::BUILD, true, 0.4f);
    StepSeconds(0.5f);
    EXPECT_EQ(calls->ends, 1);
    EXPECT_TRUE(ui->canShowPanel);
    auto* panel = Canvas(CanvasTypeK::BUILD)->transform()->Find("Panel");
    // The panel object stays active after its hide, so its image has to stop taking pointer hits
    // or it would block what lies beneath.
    EXPECT_FALSE(panel->GetComponent<gh::Image>()->raycastTarget);
    EXPECT_TRUE(panel->gameObject()->activeSelf());  // isTest leaves it as it is
}

// With the Off preset there is no tween whose end could fire the callback. Starting the hide still
// opens the gate, but the end function neither counts an end nor opens the gate a second time.
TEST_F(Animations, PanelWithADisabledHidePresetNeverEnds) {
    WritePanelCanvas("Canvas_build", "ui/presets/Off");
    ui->Show(CanvasTypeK::BUILD);
    StepSeconds(0.5f);
    auto* calls = Canvas(CanvasTypeK::BUILD)->GetComponent<CallCounter>();
    auto* panel = Canvas(CanvasTypeK::BUILD)->transform()->Find("Panel")->GetComponent<QorvPanelAnim>();
    ui->canShowPanel = false;
    panel->StartHide();
    EXPECT_TRUE(ui->canShowPanel);  // the start of a hide opens the gate
    // Closed again to tell the effect of CallEndFunc apart from that of StartHide.
    ui->canShowPanel = false;
    panel->CallEndFunc();
    StepSeconds(1.0f);
    EXPECT_EQ(calls->ends, 0);
    EXPECT_FALSE(ui->canShowPanel);
}

TEST_F(Animations, PanelCallbacksRunInRealTime) {
    WritePanelCanvas("Canvas_build", "ui/presets/PanelOut");
    // At scale 0 the game clock stands still, so the start callback can arrive within half a
    // second only if it is timed by unscaled time.
    gh::Time::SetTimeScale(0.0f);
    ui->Show(CanvasTypeK::BUILD);
    StepSeconds(0.5f);
    EXPECT_EQ(Canvas(CanvasTypeK::BUILD)->GetComponent<CallCounter>()->starts, 1);
    // The scale is global and would otherwise carry over into later tests.
    gh::Time::SetTimeScale(1.0f);
}

// Checks both paths of a button animation: start callback, punch and end callback, or the end
// callback alone when doimmediately is set.
TEST_F(Animations, ButtonPunchOrItsEndAtOnce) {
    auto* canvas = gh::SceneObject::Create("Buttons", gui->transform());
    canvas->AddComponent<gh::RectTransform>();
    auto* o = gh::SceneObject::Create("Btn", canvas->transform());
    o->AddComponent<gh::RectTransform>()->sizeDelta = {200, 100};
    o->AddComponent<gh::Image>();
    o->AddComponent<gh::Button>();
    auto* anim = o->AddComponent<QorvBtnAnim>();
    anim->animShow = resources.Get<gh::UIPreset>("ui/presets/Punch");
    int starts = 0, ends = 0;
    anim->SetButton([&] { ++starts; }, [&] { ++ends; });
    // Gives the new components a frame to start before the tap reaches them.
    Step();
    Tap(CentreOf(*o));
    Step();
    // The punch moves the scale away from one and brings it back, so it is read one frame after
    // the tap, well inside the 0.3 s.
    EXPECT_NE(o->transform()->localScale, gh::Vec3::one());
    StepSeconds(0.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(o->transform()->localScale, gh::Vec3::one());

    anim->doimmediately = true;
    Tap(CentreOf(*o));
    // Checked without a step after the tap: the end count goes from 1 to 2 at once, while the
    // start count stays at 1 and the scale does not move.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(o->transform()->localScale, gh::Vec3::one());
}

TEST_F(Animations, DeveloperKeysNeedTheDebugSettingAndNoTyping) {
    ui->Show(CanvasTypeK::TASK);
    StepSeconds(0.5f);
    MoveK* slide = Slide();
    auto* field = gh::SceneObject::Create("Field", gui->transform());
    field->AddComponent<gh::RectTransform>();
    auto* input_field = field->AddComponent<gh::InputField>();

    struct Case {
        bool debug;
        bool typing;
        bool toggles;
    };
    // The two switches are tested against each other: debug off blocks the key, debug on with a
    // focused input field blocks it too, and debug on without focus lets it through.
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        gh::DebugSetting::Set(c.debug);
        gh::EventSystem::Of(engine).SetFocus(c.typing ? input_field : nullptr);
        // Compared with the value just before the key, because a toggle made in one case stays in
        // force for the next.
        const bool before = slide->isForward;
        input.PressKey(gh::KeyCode::Space);
        Step();
        // The release gets its own frame, so the next case sends a fresh press instead of a key
        // that is still held.
        input.ReleaseKey(gh::KeyCode::Space);
        Step();
        EXPECT_EQ(slide->isForward != before, c.toggles) << "debug " << c.debug << " typing " << c.typing;
    }
}

}  // namespace
}  // namespace ui_test
