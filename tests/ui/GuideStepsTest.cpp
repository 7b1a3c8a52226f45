// The tutorial controller and its camera guide on a small scene: phase flags, missing rows,
// wrong targets and refused screens (each logged with its step, none stalling), the typed
// dialog, the finger, the camera reactions, the agents' step events, the balloon and entrance
// speed-up steps, the second map's start and the partner's step events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TypedText.h"
#include "tests/ui/GuideFixture.h"

namespace ui_test {
namespace {

// Searches the captured lines for a substring and ignores their level, so a test can match the
// stable part of a message, such as "(map 1, step 6)", without its full wording.
bool Logged(const gh::LogCapture& log, const std::string& part) {
    for (const auto& [level, line] : log.Lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}
// Counts matching lines, not occurrences: a line holding the part twice still adds one. Tests use
// it where a message must appear exactly once, or not yet at all, which Logged cannot show.
int CountLogged(const gh::LogCapture& log, const std::string& part) {
    int n = 0;
    for (const auto& [level, line] : log.Lines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

class Guide : public GuideFixture {};

// ---- phases and their flags ----

struct PhaseCase {
    const char* what;
    int start;
    // Copied into isOverGuid before the phase starts. It is true in every row of the table, since
    // all these phases come after the first one.
    bool firstMapOver;
    // Runs after the save has been reset and guid1Over set, so it adds only the flags of earlier
    // phases. The lambdas capture nothing, which is what lets them convert to a plain function
    // pointer.
    void (*preset)(SaveSceneDomain&);
    // A pointer to member lets the loop read the expected flag by case and also recognise it among
    // the five flags, so the other four can be checked for staying as they were.
    bool SaveSceneDomain::*flag;
};

// Runs each phase as two rows, its start row and a row marked isOver, and checks that ending it
// sets the expected flag and leaves the other phase flags as the preset had them.
TEST_F(Guide, EachPhaseSetsItsOwnFlag) {
    const PhaseCase cases[] = {
        {"balloon", 101, true, [](SaveSceneDomain&) {}, &SaveSceneDomain::guidBallonOver},
        {"entrance speed", 201, true, [](SaveSceneDomain& a) { a.guidBallonOver = true; }, &SaveSceneDomain::guidSpeedOver},
        {"second station", 28, true, [](SaveSceneDomain& a) { a.guidBallonOver = a.guidSpeedOver = true; },
         &SaveSceneDomain::guid2Over},
        {"second map purchase", 35, true,
         [](SaveSceneDomain& a) { a.guidBallonOver = a.guidSpeedOver = a.guid2Over = true; }, &SaveSceneDomain::guid3Over},
        // The second map's phase after a purchase phase that never ended still sets its own flag.
        {"second map, purchase phase unfinished", 40, true,
         [](SaveSceneDomain& a) { a.guidBallonOver = a.guidSpeedOver = a.guid2Over = true; }, &SaveSceneDomain::guid4Over},
        // Flags already set do not send a later phase to another flag.
        {"second station before the balloon", 28, true, [](SaveSceneDomain&) {}, &SaveSceneDomain::guid2Over},
    };
    // Each start row is paired with the ending row after it: 28 with 29, 35 with 36, 40 with 41,
    // 101 with 102 and 201 with 202.
    for (int id : {28, 35, 40, 101, 201}) Row(id);
    for (int id : {29, 36, 41, 102, 202}) Row(id).isOver = true;
    for (const PhaseCase& c : cases) {
        *all = SaveSceneDomain{};
        // The first map is used for all cases, including the one starting at step 40, so the flag
        // expected there does not depend on the second map being loaded.
        UseMap(1);
        domain->guidDomain.isOverGuid = c.firstMapOver;
        all->guid1Over = true;
        c.preset(*all);
        // Taken after the preset, so flags it set on purpose belong to the baseline and only
        // changes made by the phase itself can fail the comparison below.
        SaveSceneDomain before = *all;
        StartAt(c.start);
        // Two rows need few taps. The limit of four keeps a phase that never ends from hanging the
        // test; the isGuiding check after the loop then reports it.
        for (int i = 0; i < 4 && ctrl->isGuiding; ++i) Tap();
        EXPECT_FALSE(ctrl->isGuiding) << c.what;
        EXPECT_TRUE((*all).*c.flag) << c.what;
        for (bool SaveSceneDomain::*f : {&SaveSceneDomain::guidBallonOver, &SaveSceneDomain::guidSpeedOver,
                                         &SaveSceneDomain::guid2Over, &SaveSceneDomain::guid3Over,
                                         &SaveSceneDomain::guid4Over})
            if (f != c.flag) {
                EXPECT_EQ((*all).*f, before.*f) << c.what;
            }
        // Both the save and the running domain must stand on the ending row, for example 29 for a
        // phase started at 28.
        EXPECT_EQ(all->guidContinueID, c.start + 1) << c.what;
        EXPECT_EQ(domain->guidDomain.guidID, c.start + 1) << c.what;
    }
}

TEST_F(Guide, TheFirstPhaseHandsOverToTheBalloonAtOnce) {
    for (int id : {5, 101}) Row(id);
    Row(6).isOver = true;
    Row(102).isOver = true;
    StartAt(5);
    EXPECT_EQ(all->guidContinueID, 5) << "the saved step does not move while the first phase runs";
    // The first tap moves from 5 to 6. The second leaves the isOver row 6, which ends the first
    // phase and starts the balloon phase within the same tap.
    Tap();
    EXPECT_EQ(ctrl->guidID, 6);
    Tap();
    EXPECT_TRUE(domain->guidDomain.isOverGuid);
    EXPECT_TRUE(all->guid1Over);
    EXPECT_TRUE(ctrl->isGuiding);
    EXPECT_EQ(ctrl->phaseStart(), 101);
    // The saved step is 100, one below the phase's first step 101. The test of ResumeBalloonGuid
    // begins from this same saved value and expects step 101 to be entered first.
    EXPECT_EQ(all->guidContinueID, 100);
    // No live camera: the balloon jump is logged and the next step starts at once.
    EXPECT_EQ(ctrl->guidID, 102);
}

TEST_F(Guide, TapsOnStepsOneToFourAreIgnored) {
    Row(3);
    // Step 4 has a row, so staying on 3 after two taps comes from the taps being ignored and not
    // from a missing next step.
    Row(4);
    StartAt(3);
    Tap();
    Tap();
    EXPECT_EQ(ctrl->guidID, 3);
}

// ---- faults: each logged with its map and step; the game never stalls silently ----

TEST_F(Guide, AMissingRowEndsThePhaseAsItsLastRowWould) {
    struct Case {
        const char* what;
        int map;
        int start;
        // Every entry must appear in the log. The first map's case needs two: the missing step 6
        // ends the first phase, and the handover then finds no step 101 either.
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"first map", 1, 5, {"no tutorial step (map 1, step 6)", "no tutorial step (map 1, step 101)"}},
        {"second map", 2, 40, {"no tutorial step (map 2, step 41)"}},
        {"a phase started on a step without a row", 2, 42, {"no tutorial step (map 2, step 42)"}},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a line logged by an earlier one from satisfying this
        // one's checks.
        gh::LogCapture log;
        table->TalkData.clear();
        Row(5);
        Row(40);
        *all = SaveSceneDomain{};
        UseMap(c.map);
        // Switched off beforehand, so finding the spawner object active later proves that ending
        // the first phase switched it on.
        hub->normalCreateCarObj.Get()->SetActive(false);
        StartAt(c.start);
        for (int i = 0; i < 3 && ctrl->isGuiding; ++i) Tap();
        EXPECT_FALSE(ctrl->isGuiding) << c.what;
        EXPECT_EQ(ctrl->curGuidData, nullptr) << c.what;
        for (const std::string& line : c.logged) EXPECT_TRUE(Logged(log, line)) << c.what << ": " << line;
        if (c.map == 1) {
            EXPECT_TRUE(domain->guidDomain.isOverGuid && all->guid1Over) << c.what;
            EXPECT_TRUE(all->guidBallonOver) << c.what << ": the balloon phase, without rows, ends too";
            EXPECT_TRUE(hub->normalCreateCarObj.Get()->activeSelf()) << c.what << ": the normal spawners are on";
        } else {
            EXPECT_TRUE(all->guid4Over) << c.what;
        }
    }
}

TEST_F(Guide, AWrongTargetNameIsLoggedOnceAndDoesNotHoldTheStep) {
    gh::LogCapture log;
    TalkData& r = Row(6);
    r.isShowFinger = true;
    r.fingerPointName = "btnNoSuch";
    Row(7);
    // A marker with another name is present, so the search has a candidate to reject and the step
    // is not merely facing a scene without markers.
    UiMarker("btnOther", {200, 200});
    StartAt(6);
    StepSeconds(0.5f);
    EXPECT_EQ(CountLogged(log, "no finger target"), 0) << "a screen's rows may still be on their way";
    // The total is now 1.5 s. The message stays back at 0.5 s and has come exactly once by this
    // point, though the target is still missing on each frame.
    StepSeconds(1.0f);
    EXPECT_EQ(CountLogged(log, "no finger target named \"btnNoSuch\" (map 1, step 6)"), 1);
    Tap();
    EXPECT_EQ(ctrl->guidID, 7);
}

TEST_F(Guide, AScreenTheGateRefusesIsAskedForAgainAfterTheOpenOneCloses) {
    gh::LogCapture log;
    WritePlainCanvas("Canvas_task");
    WritePlainCanvas("Canvas_Setting");
    Row(6).showUICanvas = "TASK";
    LoadTables();
    // The order matters: the setting screen has to be shown while the gate is open, and only then
    // is canShowPanel cleared, so that the step's own request for TASK is the one refused.
    ASSERT_TRUE(ui->Show(CanvasTypeK::SETTING));
    ui->canShowPanel = false;  // the setting screen is still opening
    StartAt(6);
    StepSeconds(0.2f);
    EXPECT_TRUE(Logged(log, "the screen TASK did not open (map 1, step 6)"));
    EXPECT_TRUE(ctrl->canShowUI) << "the step still wants its screen";
    // Nothing here asks for TASK again; the step has to retry by itself while time passes.
    // Afterwards the queue holds TASK alone, and the refusal has still been logged only once.
    StepSeconds(1.5f);
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::TASK});
    EXPECT_FALSE(ctrl->canShowUI);
    EXPECT_EQ(CountLogged(log, "did not open"), 1);
}

TEST_F(Guide, AScreenThatCannotBeMadeIsLoggedAndTheTutorialGoesOn) {
    gh::LogCapture log;
    ui->canvasNameDict[CanvasTypeK::RECRUIT] = "Canvas_missing";  // its canvas cannot be made
    Row(6).showUICanvas = "RECRUIT";
    Row(7).showUICanvas = "NoSuchScreen";
    Row(8);
    StartAt(6);
    // Long enough for repeated attempts to show up as repeated lines, yet the count must stay at
    // one and the next tap must still move the step.
    StepSeconds(2.0f);
    EXPECT_EQ(CountLogged(log, "the screen RECRUIT did not open (map 1, step 6)"), 1);
    Tap();
    EXPECT_EQ(ctrl->guidID, 7);
    StepSeconds(0.1f);
    EXPECT_TRUE(Logged(log, "no screen named \"NoSuchScreen\" (map 1, step 7)"));
    Tap();
    EXPECT_EQ(ctrl->guidID, 8);
}

// ---- the dialog ----

TEST_F(Guide, TheTextIsTypedOverOneAndAHalfSecondsWithItsTagsWhole) {
    // Without the tags six characters remain, 红色的字和绿. Two coloured runs with plain text between
    // them make the typing open and close tags both at the start and at the end.
    const std::string text = "<color=#FF0000>红色</color>的字和<color=#00FF00>绿</color>";
    Text(LocalEnum::Guid2, text);
    Row(6).localKey = LocalEnum::Guid2;
    Row(7);
    StartAt(6);
    std::vector<std::string> allowed;
    // Collects each text the dialog may show on the way, from nothing to the whole string. A frame
    // that cut a tag in half would show a string that is not in this list.
    for (int n = 0; n <= gh::VisibleLength(text); ++n) allowed.push_back(gh::VisiblePrefix(text, n));
    gh::Text* des = ctrl->txtDes.Get();
    EXPECT_EQ(ctrl->txtName.Get()->text(), "助理");
    for (int f = 0; f < 92; ++f) {  // 1.53 s
        Step();
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), des->text()), allowed.end()) << des->text();
        // This is the 41st frame, about 0.68 s at 60 frames a second and less than half of the 1.5
        // s, so the text must still be incomplete.
        if (f == 40) {
            EXPECT_TRUE(ctrl->isShowingTextAnim);
            EXPECT_NE(des->text(), text) << "not yet whole at 0.7 s";
        }
    }
    EXPECT_FALSE(ctrl->isShowingTextAnim);
    EXPECT_EQ(des->text(), text);
}

TEST_F(Guide, ATapWhileTypingCompletesTheTextAndTheNextTapGoesOn) {
    Row(6);
    Row(7);
    StartAt(6);
    StepSeconds(0.3f);
    // Clicks go straight to OnClick here. The first one, 0.3 s in, is used up by completing the
    // text and leaves the step at 6; only the second moves to 7.
    ctrl->OnClick();
    EXPECT_EQ(ctrl->txtDes.Get()->text(), "欢迎来到工厂");
    EXPECT_FALSE(ctrl->isShowingTextAnim);
    EXPECT_EQ(ctrl->guidID, 6);
    ctrl->OnClick();
    EXPECT_EQ(ctrl->guidID, 7);
}

// Only the index 1 names a picture here. Both 5, past the end, and -1 must give an empty sprite,
// and the one shown by the step before must not stay.
TEST_F(Guide, TheHeadPictureComesFromTheRowAndOutOfRangeShowsNone) {
    Row(6).headPicID = 1;
    Row(7).headPicID = 5;
    Row(8).headPicID = -1;
    StartAt(6);
    EXPECT_EQ(ctrl->imgHead.Get()->sprite, "ui/guide/head1");
    Tap();
    EXPECT_EQ(ctrl->imgHead.Get()->sprite, "");
    Tap();
    EXPECT_EQ(ctrl->imgHead.Get()->sprite, "");
}

TEST_F(Guide, StepsWithoutTheDialogHideIt) {
    Row(11);
    Row(12).isShowFinger = true;
    StartAt(11);
    EXPECT_TRUE(Shown(ctrl->dialogObj));
    // Jumps directly to the finger step, so hiding the dialog is tied to entering that step and
    // not to the tap that would normally lead there.
    ctrl->SetGuidById(12);
    EXPECT_FALSE(Shown(ctrl->dialogObj));
}

// ---- the finger ----

TEST_F(Guide, TheFingerTravelsToItsMarkerAndArrives) {
    TalkData& r = Row(6);
    r.isShowFinger = true;
    r.fingerPointName = "btnTarget";
    Row(7);
    // The centre is taken from the marker's own object, so the test compares against the place
    // where the marker really lies and not against the numbers passed in.
    const gh::Vec2 centre = CentreOf(*UiMarker("btnTarget", {750, 950})->gameObject());
    StartAt(6);
    Step();
    EXPECT_TRUE(Shown(ctrl->fingerObj));
    const gh::Vec3 start = FingerAt();
    Step();
    const gh::Vec3 next = FingerAt();
    // Each frame covers frame time x 4 of the way left.
    const float expected = (centre.x - start.x) * (4.0f / 60.0f);
    // At 60 frames a second the share is 4/60, or one fifteenth: with 300 units left, a frame
    // moves the finger 20.
    EXPECT_NEAR(next.x - start.x, expected, 0.5f);
    EXPECT_FALSE(ctrl->isFingerArrive);
    // Each frame leaves 14/15 of the gap. Over 240 frames that rate alone leaves less than a
    // ten-millionth of it, well inside the 1e-3 tolerance below.
    StepSeconds(4.0f);
    EXPECT_TRUE(ctrl->isFingerArrive);
    EXPECT_NEAR(FingerAt().x, centre.x, 1e-3f);
    EXPECT_NEAR(FingerAt().y, centre.y, 1e-3f);
    // A tap before arrival on a finger step is ignored; now it moves on.
    Tap();
    EXPECT_EQ(ctrl->guidID, 7);
    EXPECT_FALSE(Shown(ctrl->fingerObj));
}

TEST_F(Guide, MarkerNamesAnExactNameWinsAndAnEmptyOneMatchesNothing) {
    FingerPointObj* close = UiMarker("返回", {100, 100});
    FingerPointObj* upgrade = UiMarker(" 返回升级 ", {500, 500});
    // Every string contains the empty string, so a plain containment test would let this marker
    // match any name. The checks on "anything" guard against that.
    FingerPointObj* blank = UiMarker("", {900, 900});
    // The marker 返回 is also contained in this name and was made first, so the result shows that an
    // exact match is preferred over both containment and creation order.
    EXPECT_EQ(GuidCtrl::FindMarker("返回升级"), upgrade);
    EXPECT_EQ(upgrade->fingerName, "返回升级") << "kept trimmed";
    EXPECT_EQ(GuidCtrl::FindMarker("返回停车场"), close) << "a contained name still matches";
    EXPECT_EQ(GuidCtrl::FindMarker("  返回升级\t"), upgrade);
    EXPECT_EQ(GuidCtrl::FindMarker("anything"), nullptr);
    EXPECT_FALSE(blank->IsSame("anything"));
    EXPECT_FALSE(blank->IsSame(""));
    EXPECT_TRUE(close->IsSame("返回"));
    close->gameObject()->SetActive(false);
    EXPECT_EQ(GuidCtrl::FindMarker("返回停车场"), nullptr) << "a marker on a closed screen is not found";
}

TEST_F(Guide, AWorldTargetPutsTheFingerWhereTheCameraSeesIt) {
    MakeLiveCamera();
    TalkData& r = Row(103);
    r.isShowFinger = true;
    r.fingerPointName = "balloon";
    WorldMarker("balloon", {3.0f, 0.0f, 4.0f});
    domain->guidDomain.isOverGuid = true;
    all->guid1Over = true;
    StartAt(103);
    // Twelve frames at the rate of a screen target would still leave about 44% of the way, so
    // arriving this soon means the finger is placed on a world target and does not travel to it.
    StepSeconds(0.2f);
    const gh::Vec3 seen = gh::Camera::main()->WorldToScreenPoint({3.0f, 0.0f, 4.0f});
    EXPECT_TRUE(ctrl->isFingerArrive);
    EXPECT_NEAR(FingerAt().x, seen.x, 1e-2f);
    EXPECT_NEAR(FingerAt().y, seen.y, 1e-2f);
}

TEST_F(Guide, ACloseStepClosesItsScreenAndMirrorsTheFingerBeforeIt) {
    WritePlainCanvas("Canvas_Upgrade");
    TalkData& a = Row(12);
    a.isShowFinger = true;
    a.fingerPointName = "btnUp";
    // This row has no finger, so it can be left by a tap at once. It is where the finger must
    // already be mirrored, one step ahead of the close step 14.
    Row(13);
    TalkData& b = Row(14);
    b.isShowFinger = true;
    b.fingerPointName = "返回升级";
    b.showUICanvas = "UPGRADE";
    Row(15);
    UiMarker("btnUp", {300, 300});
    UiMarker("返回升级", {900, 1700});
    StartAt(12);
    StepSeconds(4.0f);
    Tap();
    EXPECT_EQ(ctrl->guidID, 13);
    EXPECT_EQ(ctrl->fingerObj.Get()->transform()->localScale.x, -1.0f) << "the close step after this one";
    Tap();
    EXPECT_EQ(ctrl->guidID, 14);
    // Gives the finger time to reach the close button and the step time to open UPGRADE. The next
    // tap must then close that screen, turn the finger back and allow the next step to open one.
    StepSeconds(4.0f);
    EXPECT_TRUE(ui->IsQueued(CanvasTypeK::UPGRADE));
    Tap();
    EXPECT_EQ(ctrl->guidID, 15);
    EXPECT_FALSE(ui->IsQueued(CanvasTypeK::UPGRADE));
    EXPECT_EQ(ctrl->fingerObj.Get()->transform()->localScale.x, 1.0f);
    EXPECT_TRUE(ctrl->canShowUI);
}

// ---- arrows ----

TEST_F(Guide, AnArrowStepShowsItsArrowAndATapHidesItAndMovesOn) {
    Row(11).isShowArrow = true;
    // Row appends to the table, so back() is the row for step 11 only until the next Row call;
    // this line has to stay before Row(12).
    table->TalkData.back()->arrowPos = "JIQI";
    Row(12);
    StartAt(11);
    Step();
    EXPECT_TRUE(guide->arrowPosArr[0].Get()->activeSelf());
    Tap();
    EXPECT_EQ(ctrl->guidID, 12);
    for (const auto& a : guide->arrowPosArr) EXPECT_FALSE(a.Get()->activeSelf());
}

// ---- the camera ----

TEST_F(Guide, StepsAskTheCameraGuideForTheirJumps) {
    for (int id : {5, 11, 15, 22, 23}) Row(id);
    // Both follows are set by hand so that entering step 5 has something to clear. That step adds
    // no jump to the log, which holds only those of steps 11, 15 and 22.
    guide->followWorker = guide->followCar = true;
    StartAt(5);
    EXPECT_FALSE(guide->followWorker || guide->followCar);
    for (int id : {11, 15, 22}) ctrl->SetGuidById(id);
    EXPECT_EQ(guide->jumpLog, (std::vector<CamPosJumpDirEnum>{CamPosJumpDirEnum::Machine, CamPosJumpDirEnum::PARKLOT,
                                                               CamPosJumpDirEnum::ANJIANJI}));
    EXPECT_EQ(ctrl->guidID, 22) << "these jumps do not move the step";
}

TEST_F(Guide, TheBalloonAndSpeedJumpsMoveTheStepWhenTheyEndEvenToTheSamePlace) {
    MakeLiveCamera();
    domain->guidDomain.isOverGuid = true;
    all->guid1Over = true;
    for (int id : {201, 202}) Row(id);
    StartAt(201);
    EXPECT_TRUE(ctrl->isJumping);
    ctrl->OnClick();
    EXPECT_EQ(ctrl->guidID, 201) << "taps wait for the jump";
    // Outlasts the camera jump. No tap is made here, so the move to 202 comes from the jump
    // ending.
    StepSeconds(1.5f);
    EXPECT_EQ(ctrl->guidID, 202);
    EXPECT_FALSE(ctrl->isJumping);
    // The same place again (the camera may have been moved since): jumped to, and the step moves on.
    ctrl->SetGuidById(201);
    StepSeconds(1.5f);
    EXPECT_EQ(ctrl->guidID, 202);
    // One entry for each entry into step 201. The second jump starts where the first ended and
    // must still run and finish, or the step would wait for an end that never comes.
    EXPECT_EQ(guide->jumpLog.size(), 2u);
}

TEST_F(Guide, TheBalloonAndSpeedJumpsEndAFollowLeftOverFromTheFirstPhase) {
    MakeLiveCamera();
    domain->guidDomain.isOverGuid = true;
    all->guid1Over = true;
    for (int id : {101, 102, 201, 202}) Row(id);
    for (int id : {101, 201}) {
        // Set again for each step, since the pass before has cleared them. The check follows
        // StartAt directly, so the follow must end on entering the step and not when the jump
        // finishes.
        guide->followWorker = guide->followCar = true;
        StartAt(id);
        EXPECT_FALSE(guide->followWorker || guide->followCar) << "step " << id;
        StepSeconds(1.5f);
        EXPECT_EQ(ctrl->guidID, id + 1);
    }
}

TEST_F(Guide, AJumpToAPointTheMapLacksIsLoggedAndDoesNotWait) {
    gh::LogCapture log;
    gh::Object::Destroy(guide->gameObject());
    Step();
    MakeGuide(4);  // the second map has no balloon point
    // With a live camera present, the only thing lacking is the jump point, which sets this apart
    // from the handover test, where the jump is skipped for want of a camera.
    MakeLiveCamera();
    domain->guidDomain.isOverGuid = true;
    for (int id : {101, 102}) Row(id);
    StartAt(101);
    Step();
    EXPECT_EQ(ctrl->guidID, 102);
    EXPECT_TRUE(Logged(log, "no jump point for Balloon"));
}

// ---- the agents' step events ----

TEST_F(Guide, TheAgentsStepEventsMoveTheFirstStepsOn) {
    // Each event is sent once from step 6. The case gives how far the step moves and which follow
    // flag must be set afterwards, so CarParkFollow starts a follow without moving the step.
    struct Case {
        GuidStepDesEnum event;
        int steps;  // how far the step moves
        bool worker, car;
    };
    const Case cases[] = {
        {GuidStepDesEnum::CarPark, 1, true, false},
        {GuidStepDesEnum::Enter, 1, false, false},
        {GuidStepDesEnum::GYS, 1, false, false},
        {GuidStepDesEnum::Machine, 1, false, false},
        {GuidStepDesEnum::CarParkFollow, 0, false, true},
    };
    for (int id = 5; id <= 12; ++id) Row(id);
    for (const Case& c : cases) {
        guide->followWorker = guide->followCar = false;
        // Set before each pass so that a Machine event in one case cannot affect another. The
        // Machine check after the loop does not set it and relies on what the last pass leaves.
        guide->isNotArriveMachine = true;
        StartAt(6);
        ctrl->SetGuidStepDes(c.event, nullptr);
        EXPECT_EQ(ctrl->guidID, 6 + c.steps) << static_cast<int>(c.event);
        EXPECT_EQ(guide->followWorker, c.worker) << static_cast<int>(c.event);
        EXPECT_EQ(guide->followCar, c.car) << static_cast<int>(c.event);
    }
    // The station's event counts once; events past step 10 or after the first tutorial count nothing.
    StartAt(6);
    ctrl->SetGuidStepDes(GuidStepDesEnum::Machine, nullptr);
    EXPECT_EQ(ctrl->guidID, 7);
    ctrl->SetGuidStepDes(GuidStepDesEnum::Machine, nullptr);
    EXPECT_EQ(ctrl->guidID, 7);
    // Step 12 has a row as well, so staying on 11 shows that the event was refused and not that
    // there was nowhere to go.
    ctrl->SetGuidById(11);
    ctrl->SetGuidStepDes(GuidStepDesEnum::Enter, nullptr);
    EXPECT_EQ(ctrl->guidID, 11);
    StartAt(6);
    domain->guidDomain.isOverGuid = true;
    ctrl->SetGuidStepDes(GuidStepDesEnum::Enter, nullptr);
    EXPECT_EQ(ctrl->guidID, 6);
    domain->guidDomain.isOverGuid = false;
    ctrl->DisableGuid();
    ctrl->SetGuidStepDes(GuidStepDesEnum::Enter, nullptr);
    EXPECT_EQ(ctrl->guidID, 6) << "a stopped tutorial takes no events";
}

TEST_F(Guide, TheGuidedCarMovesTheStepOnceAndALeavingCarEndsTheFollow) {
    for (int id = 6; id <= 9; ++id) Row(id);
    hub->canGuid = true;
    StartAt(6);
    ctrl->SetGuidStepDes(GuidStepDesEnum::CarParkFollow, nullptr);
    Step();
    EXPECT_EQ(ctrl->guidID, 6);
    // Created only after the follow has begun: until a car with this name exists the step stays at
    // 6, and the follow must find it later by itself.
    auto* car = gh::SceneObject::Create(std::string(GuidManagerK2::kGuidCarName));
    StepSeconds(0.5f);
    EXPECT_EQ(ctrl->guidID, 7);
    EXPECT_EQ(guide->car.Get(), car->transform());
    car->SetActive(false);  // back in its pool
    StepSeconds(0.2f);
    EXPECT_FALSE(guide->followCar);
    car->SetActive(true);
    // Restarts the follow by hand with the same car active again. Rows 8 and 9 exist, so a second
    // count would show as a step past 7.
    guide->followCar = true;
    StepSeconds(0.2f);
    EXPECT_EQ(ctrl->guidID, 7) << "the car moves the step once";
}

// ---- the timed actions ----

TEST_F(Guide, EachBalloonTapAtLeastHalfASecondApartCountsAndFiveLeaveTheStep) {
    bus->Listen("ClickBalloon");
    domain->guidDomain.isOverGuid = true;
    all->guid1Over = true;
    TalkData& r = Row(103);
    r.isShowFinger = true;
    r.fingerPointName = "balloon";
    Row(104);
    UiMarker("balloon", {500, 500});
    StartAt(103);
    StepSeconds(3.0f);
    ASSERT_TRUE(ctrl->isFingerArrive);
    ctrl->OnClick();
    // Restored by hand so that the finger's state cannot be what rejects the next tap; only the
    // 0.2 s since the last counted one can.
    ctrl->isFingerArrive = true;
    StepSeconds(0.2f);
    ctrl->OnClick();  // within 0.5 s of the last: counts nothing
    EXPECT_EQ(domain->balloonClickNum, 1);
    // Four taps 0.6 s apart, each beyond the 0.5 s limit, bring the count from 1 to 5. Six clicks
    // were made in all, and the early one must send no event either.
    for (int i = 0; i < 4; ++i) {
        StepSeconds(0.6f);
        ctrl->OnClick();
    }
    EXPECT_EQ(domain->balloonClickNum, 5);
    EXPECT_EQ(bus->Count("ClickBalloon", ""), 5);
    EXPECT_EQ(ctrl->guidID, 104);
    EXPECT_FALSE(domain->isStartBalloonGuid);
}

TEST_F(Guide, DuringTheSpeedStepAPressAnywhereSpeedsUpTheEntrancesForFiveSeconds) {
    // Covers the five names ending in 301 to 305, one for each entrance. An event is expected on
    // every one of them when the speed-up starts and again when it ends.
    for (int n = 1; n <= 5; ++n) bus->Listen("LvelUpProgressTimeByTap30" + std::to_string(n));
    domain->guidDomain.isOverGuid = true;
    all->guid1Over = all->guidBallonOver = true;
    TalkData& r = Row(203);
    r.isShowFinger = true;
    r.fingerPointName = "entranceGate";
    Row(204);
    UiMarker("entranceGate", {500, 500});
    StartAt(203);
    EXPECT_TRUE(Shown(ctrl->fingerLongTapTxt));
    StepSeconds(3.0f);
    // Far from the marker at (500, 500), so the press counts without touching the finger's target.
    input.MoveMouse({50, 1800});
    input.PressMouseButton(0);
    // The press and the release each get a frame of their own. The button is up again after that,
    // yet the speed-up must run on for its full time.
    Step();
    input.ReleaseMouseButton(0);
    Step();
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(bus->Count("LvelUpProgressTimeByTap30" + std::to_string(n), "TapDown"), 1);
    EXPECT_EQ(ctrl->guidID, 203);
    StepSeconds(4.5f);
    EXPECT_EQ(ctrl->guidID, 203);
    // Together with the 4.5 s before it this makes 5.2 s after the press, so the two checks place
    // the end of the speed-up between about 4.5 and 5.2 s.
    StepSeconds(0.7f);
    EXPECT_EQ(ctrl->guidID, 204);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(bus->Count("LvelUpProgressTimeByTap30" + std::to_string(n), "TapUp"), 1);
    EXPECT_FALSE(Shown(ctrl->fingerLongTapTxt));
    EXPECT_FALSE(domain->isStartEnterSpeedGuid);
    // Five TapDown and five TapUp events. Any further event would mean the speed-up had started or
    // ended a second time.
    EXPECT_EQ(bus->seen.size(), 10u) << "the speed-up runs once";
}

TEST_F(Guide, TheStationStepIsLeftOnTheTapThatReachesLevelFifteen) {
    Row(11);
    TalkData& r = Row(12);
    r.isShowFinger = true;
    r.fingerPointName = "btnUpgradeMachine";
    Row(13);
    UiMarker("btnUpgradeMachine", {500, 500});
    domain->upgradeDict.emplace(1, ItemUpgradeUIDomain::NewStation("底盘", 1));
    domain->upgradeDict.at(1).lvPart = 13;
    StartAt(11);
    EXPECT_TRUE(domain->isStartMachineGuid);
    EXPECT_FALSE(domain->canSpeedUpMax);
    EXPECT_TRUE(hub->normalCreateCarObj.Get()->activeSelf());
    ctrl->SetGuidById(12);
    // The level is written before the click because the click is what checks it: at 14 the step
    // stays on 12, and at 15 the same click moves it to 13.
    for (int lv = 14; lv <= 15; ++lv) {
        StepSeconds(3.0f);
        domain->upgradeDict.at(1).lvPart = lv;  // what the station screen's button does
        ctrl->OnClick();
        EXPECT_EQ(ctrl->guidID, lv == 15 ? 13 : 12) << lv;
    }
    EXPECT_TRUE(domain->isStartMachineGuidDone);
    EXPECT_FALSE(domain->isStartMachineGuid);
}

// ---- the second map, a resumed balloon phase and the partner's events ----

TEST_F(Guide, TheSecondMapsPhaseStartsAfterItsLoadOnceNoScreenIsOpen) {
    WritePlainCanvas("Canvas_task");
    Row(40);
    LoadTables();
    UseMap(2);
    ASSERT_TRUE(ui->Show(CanvasTypeK::TASK));
    guide->Start4thGuid();
    EXPECT_FALSE(ctrl->isGuiding) << "waits while a screen is open";
    StepSeconds(1.5f);
    EXPECT_FALSE(ctrl->isGuiding);
    ui->Hide(CanvasTypeK::TASK, true, 0.4f);
    // Start4thGuid is not called again after the screen closes, so the one call made while it was
    // open must keep waiting and start the phase itself.
    StepSeconds(1.1f);
    EXPECT_TRUE(ctrl->isGuiding);
    EXPECT_EQ(ctrl->guidID, 40);
    EXPECT_EQ(all->sceneCanvasShowItemNum, 1);

    ctrl->DisableGuid();
    all->guid4Over = true;
    // Forced on so that the next call has a running tutorial to stop; after DisableGuid alone the
    // check would pass without it doing anything.
    ctrl->isGuiding = true;
    guide->Start4thGuid();
    EXPECT_FALSE(ctrl->isGuiding) << "over: stopped";
    UseMap(1);
    guide->Start4thGuid();
    EXPECT_FALSE(ctrl->isGuiding) << "not on the first map";
}

TEST_F(Guide, AFirstMapLeftDuringTheBalloonPhaseResumesIt) {
    Row(101);
    Row(102);
    LoadTables();
    domain->guidDomain.isOverGuid = true;
    all->guid1Over = true;
    all->guidContinueID = 100;  // as the balloon phase leaves it
    guide->ResumeBalloonGuid();
    EXPECT_TRUE(ctrl->isGuiding);
    // Looks at the first step entered and not at the current one, because without a live camera
    // step 101 moves on at once and guidID may already be 102.
    EXPECT_EQ(ctrl->enteredSteps.front(), 101);
    ctrl->DisableGuid();
    all->guidBallonOver = true;
    guide->ResumeBalloonGuid();
    EXPECT_FALSE(ctrl->isGuiding);
}

TEST_F(Guide, EnteringAStepSendsItsPartnerEvent) {
    for (int id : {1, 2, 12, 18, 24, 40, 103, 203}) Row(id);
    LoadTables();
    // Drops calls recorded during setup, so the list compared below holds only what entering the
    // steps sends.
    bridge->ClearCalls();
    all->guidContinueID = 1;
    ctrl->EnableGuid();
    // With step 1 from EnableGuid, nine steps are entered but eight events are expected: step 2
    // sends none, and step 12, entered twice, sends its event both times.
    for (int id : {2, 12, 18, 24, 40, 103, 203, 12}) ctrl->SetGuidById(id);
    EXPECT_EQ(bridge->ArgumentsOf("SendGuidEvent"),
              (std::vector<std::string>{"1_guide_start", "2_upgrade_1st", "3_upgrade_park", "4_upgrade_entrance",
                                        "map2_unlock", "5_click_doll", "6_click_entrance", "2_upgrade_1st"}));
}

TEST_F(Guide, DisableHidesTheOverlayButKeepsTheControllerFindable) {
    Row(6);
    StartAt(6);
    EXPECT_TRUE(Shown(ctrl->overlay));
    ctrl->DisableGuid();
    EXPECT_FALSE(Shown(ctrl->overlay));
    // Instance must still return the same controller after the tutorial is stopped, so later
    // callers can reach it and start another phase.
    EXPECT_EQ(&GuidCtrl::Instance(), ctrl);
}

}  // namespace
}  // namespace ui_test
