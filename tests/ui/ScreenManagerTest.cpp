// The screen manager: canvas table, gate and queue, refresh of a shown screen, missing canvases.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/state/GlobalData.h"
#include "src/ui/anim/MoveK.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// Shows and hides canvases through the screen manager and follows three pieces of state: the gate
// canShowPanel, the queue of shown screens and each canvas's active flag. Show needs an open gate.
// Hide opens the gate and clears the queue at once, but the canvas turns inactive later, when its
// tween has ended, so tests call Settle before they read the active flag. Several tests set the
// gate by hand to reach a state that an animation would otherwise bring about.
class ScreenManager : public UiTestFixture {
protected:
    void SetUp() override {
        // The screens that the tests below show successfully are listed here, so a test for
        // another screen needs its canvas written too.
        for (const char* name : {"Canvas_Setting", "Canvas_task", "Canvas_shop", "Canvas_build", "Canvas_shouye",
                                 "Canvas_dataGet", "Canvas_popupSis", "Canvas_Privilege"})
            WritePlainCanvas(name);
        MakeScene();
    }
    // Lets every screen tween finish and the counter deactivate hidden canvases.
    void Settle() { StepSeconds(0.5f); }
};

TEST_F(ScreenManager, CanvasTableNamesAndParents) {
    struct Case {
        // The name decides nothing about the parent: Canvas_popupSis goes under the normal parent
        // although Canvas_popup goes under the popup one. The spelling Canavs_AD has to stay as it
        // is, because it is the canvas's name.
        CanvasTypeK type;
        std::string_view name;
        bool popup;
    };
    const Case cases[] = {
        {CanvasTypeK::SHOUYE, "Canvas_shouye", false},      {CanvasTypeK::OFFLINE, "Canvas_offline", true},
        {CanvasTypeK::SETTING, "Canvas_Setting", true},      {CanvasTypeK::DATAGET, "Canvas_dataGet", false},
        {CanvasTypeK::POPUP, "Canvas_popup", true},          {CanvasTypeK::Canvas_gym, "Canvas_gym", false},
        {CanvasTypeK::Canavs_AD, "Canavs_AD", false},        {CanvasTypeK::Canvas_Privilege, "Canvas_Privilege", true},
        {CanvasTypeK::Canvas_popupSis, "Canvas_popupSis", false}, {kNoCanvas, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canvas_table::CanvasName(c.type), c.name) << gh::EnumInfo<CanvasTypeK>::ToString(c.type);
        EXPECT_EQ(canvas_table::UnderPopup(c.type), c.popup) << gh::EnumInfo<CanvasTypeK>::ToString(c.type);
    }
    // A screen added to the table or removed from it changes this count.
    EXPECT_EQ(ui->canvasNameDict.size(), 20u);
}

TEST_F(ScreenManager, FirstShowCreatesUnderItsParentAndLaterShowsReuseIt) {
    ASSERT_TRUE(ui->Show(CanvasTypeK::SETTING));
    // The pointer is kept to prove later that the second show reuses this very object and does not
    // create another.
    gh::SceneObject* setting = Canvas(CanvasTypeK::SETTING);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->name, "Canvas_Setting(Clone)");
    EXPECT_EQ(setting->transform()->parent()->gameObject()->name, "popup");
    EXPECT_EQ(ui->cam1.Get(), setting);

    ui->Hide(CanvasTypeK::SETTING, true, 0.4f);
    // Without the wait the canvas would still be active, because Hide merely starts its way out.
    Settle();
    EXPECT_FALSE(setting->activeSelf());
    ASSERT_TRUE(ui->Show(CanvasTypeK::SETTING));
    EXPECT_EQ(Canvas(CanvasTypeK::SETTING), setting);
    EXPECT_TRUE(setting->activeSelf());

    // No wait is needed here: Hide opens the gate immediately, so the next Show is accepted while
    // the old canvas is still leaving.
    ui->Hide(CanvasTypeK::SETTING, true, 0.4f);
    ui->Show(CanvasTypeK::Canvas_popupSis);
    EXPECT_EQ(Canvas(CanvasTypeK::Canvas_popupSis)->transform()->parent()->gameObject()->name, "normal");
    ui->Hide(CanvasTypeK::Canvas_popupSis, true, 0.4f);
    ui->Show(CanvasTypeK::Canvas_Privilege);
    EXPECT_EQ(Canvas(CanvasTypeK::Canvas_Privilege)->transform()->parent()->gameObject()->name, "popup");
}

TEST_F(ScreenManager, AnOpenScreenClosesTheGateUntilItIsHidden) {
    gh::LogCapture logs;
    EXPECT_TRUE(ui->Show(CanvasTypeK::TASK));
    EXPECT_FALSE(ui->Show(CanvasTypeK::SHOP));
    // A refused show must not even create the canvas, and the queue keeps the screen that was
    // open.
    EXPECT_EQ(Canvas(CanvasTypeK::SHOP), nullptr);
    EXPECT_TRUE(logs.Contains("SHOP is not shown"));
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::TASK});

    ui->Hide(CanvasTypeK::TASK, true, 0.4f);
    EXPECT_TRUE(ui->canvasQueue.empty());
    EXPECT_TRUE(ui->Show(CanvasTypeK::SHOP));
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::SHOP});
}

TEST_F(ScreenManager, AShowReplacesAQueuedScreenAndLeavesTheGateOpen) {
    ui->Show(CanvasTypeK::SHOUYE);
    Settle();
    ui->canShowPanel = true;  // as a panel animation's end does
    ASSERT_TRUE(ui->Show(CanvasTypeK::TASK));
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::TASK});
    // The replaced screen is on its way out but not yet inactive; that is checked after Settle.
    EXPECT_TRUE(AnimationManagerK::Instance().IsWaitingToHide(*Canvas(CanvasTypeK::SHOUYE)));
    // Unlike a show with an empty queue, one that replaces a queued screen leaves the gate open,
    // so BUILD can follow without a Hide.
    EXPECT_TRUE(ui->canShowPanel);

    ASSERT_TRUE(ui->Show(CanvasTypeK::BUILD));
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::BUILD});
    Settle();
    EXPECT_FALSE(Active(CanvasTypeK::SHOUYE));
    EXPECT_FALSE(Active(CanvasTypeK::TASK));
    EXPECT_TRUE(Active(CanvasTypeK::BUILD));
}

TEST_F(ScreenManager, CloseAllPanelOnAnEmptyQueueChangesNothing) {
    // The gate is closed first, so that an opening by CloseAllPanel would be noticed.
    ui->canShowPanel = false;
    ui->CloseAllPanel();
    EXPECT_FALSE(ui->canShowPanel);
    EXPECT_TRUE(ui->canvasQueue.empty());

    ui->canShowPanel = true;
    ui->Show(CanvasTypeK::TASK);
    Settle();
    ui->CloseAllPanel();
    EXPECT_TRUE(ui->canvasQueue.empty());
    EXPECT_TRUE(ui->canShowPanel);
    Settle();
    EXPECT_FALSE(Active(CanvasTypeK::TASK));
}

TEST_F(ScreenManager, StatisticsScreenIsInitialisedBeforeItsRefresh) {
    // The hook writes to the same log as the canvas's EnableK, which makes the order of the two
    // calls visible.
    UIManagerK::dataGetInit = [this] { log.push_back("Init"); };
    log.clear();
    ui->Show(CanvasTypeK::DATAGET);
    EXPECT_EQ(log, (std::vector<std::string>{"Init", "Canvas_dataGet(Clone):EnableK"}));
}

TEST_F(ScreenManager, ShowingAShownScreenOnlyRefreshesIt) {
    ui->Show(CanvasTypeK::TASK);
    Settle();
    gh::SceneObject* task = Canvas(CanvasTypeK::TASK);
    // isForward flips each time the tween plays, so it tells whether a further show or hide
    // started an animation.
    auto* move = task->transform()->Find("Panel")->GetComponent<MoveK>();
    ASSERT_FALSE(move->isForward);  // went forward on the first show
    // With the gate closed the second Show would be refused and the test would prove nothing.
    ui->canShowPanel = true;
    // Drops the first show's EnableK, so the one entry found later belongs to the second show.
    log.clear();
    ASSERT_TRUE(ui->Show(CanvasTypeK::TASK));
    Settle();
    EXPECT_EQ(log, std::vector<std::string>{"Canvas_task(Clone):EnableK"});
    EXPECT_FALSE(move->isForward);  // not toggled back
    EXPECT_TRUE(task->activeSelf());
    EXPECT_EQ(move->r->anchoredPosition3D(), (gh::Vec3{0, 100, 0}));
}

TEST_F(ScreenManager, HidingAHiddenScreenPlaysNothing) {
    ui->Show(CanvasTypeK::TASK);
    Settle();
    ui->Hide(CanvasTypeK::TASK, false, 0.4f);
    Settle();
    auto* move = Canvas(CanvasTypeK::TASK)->transform()->Find("Panel")->GetComponent<MoveK>();
    // The hide has flipped the flag back to true; a second hide that played the tween would turn
    // it to false.
    ASSERT_TRUE(move->isForward);
    // Closed by hand to show that hiding a hidden screen still opens the gate.
    ui->canShowPanel = false;
    ui->Hide(CanvasTypeK::TASK, true, 0.4f);
    EXPECT_TRUE(ui->canShowPanel);  // the gate still opens
    EXPECT_TRUE(ui->canvasQueue.empty());
    EXPECT_TRUE(move->isForward);  // no tween toggled
    EXPECT_FALSE(move->IsRunning());
}

TEST_F(ScreenManager, MissingCanvasReopensTheGateAndQueuesNothing) {
    struct Case {
        CanvasTypeK type;
        std::string error;
    };
    const Case cases[] = {
        {CanvasTypeK::Canvas_gym, "你没有这个类型的画布预制体:  Canvas_gym"},
        {kNoCanvas, "没有这个类型的画布:  0"},
    };
    // A screen whose canvas file does not exist.
    ui->canvasNameDict[CanvasTypeK::Canvas_gym] = "Canvas_notAuthored";
    for (const Case& c : cases) {
        gh::LogCapture logs;
        // Opened for each case, so that a refusal can come from the missing canvas alone and not
        // from the gate.
        ui->canShowPanel = true;
        EXPECT_FALSE(ui->Show(c.type));
        EXPECT_TRUE(logs.Contains(c.error)) << c.error;
        EXPECT_TRUE(ui->canShowPanel);
        EXPECT_TRUE(ui->canvasQueue.empty());
        // A valid screen must still open after the failure; hiding it afterwards empties the queue
        // for the next case.
        EXPECT_TRUE(ui->Show(CanvasTypeK::TASK));
        ui->Hide(CanvasTypeK::TASK, true, 0.4f);
    }
}

TEST_F(ScreenManager, HidingANeverCreatedScreenIsLoggedAndOpensTheGate) {
    gh::LogCapture logs;
    ui->canShowPanel = false;
    ui->Hide(CanvasTypeK::RUKOU, true, 0.4f);
    EXPECT_TRUE(logs.Contains("隐藏界面出错 ui字典里面没有这个ui 类型：RUKOU"));
    EXPECT_TRUE(ui->canShowPanel);
}

// Uses its own engine and not the fixture, whose scene would supply the parents and the camera.
TEST(ScreenManagerScene, MissingParentsAndCameraAreLogged) {
    gh::test::TestEngine env;
    RegisterGameUiTypes(env.registry);
    // The capture has to exist before the component is added, because the two errors are logged
    // while the manager is being set up.
    gh::LogCapture logs;
    gh::SceneObject::Create("UIManagerK")->AddComponent<UIManagerK>();
    EXPECT_TRUE(logs.Contains("没有找见UI的父物体"));
    EXPECT_TRUE(logs.Contains("没有找见uicamera"));
}

TEST_F(ScreenManager, TutorialObjectShowsOnlyOnceTheTutorialIsOver) {
    auto* hubObject = gh::SceneObject::Create("GlobalData");
    auto* hub = hubObject->AddComponent<GlobalData>();
    // SetGuidHideCanvas depends on the tutorial flag in this save, so the save is in place before
    // the first call.
    hub->saveDomain = std::make_shared<GameDataDomain>();
    auto* hidden = gh::SceneObject::Create("AfterTutorial");
    ui->guidHideObj = hidden;
    ui->SetGuidHideCanvas();
    EXPECT_FALSE(hidden->activeSelf());
    hub->saveDomain->guidDomain.isOverGuid = true;
    ui->SetGuidHideCanvas();
    EXPECT_TRUE(hidden->activeSelf());
    // The hub was made by this test and not by the fixture, so the test removes it itself.
    gh::Object::Destroy(hubObject);
}

}  // namespace
}  // namespace ui_test
