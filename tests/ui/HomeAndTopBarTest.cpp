// The home screen under all others and the top bar over the factory.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/state/GlobalData.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/ShouYeCanvasUI.h"
#include "src/ui/screens/Canvas_TopUI.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// Sets up a hub with a one-map save and builds the home screen, the top bar or the UI manager on
// top of it, one test at a time. Tests change the saved record or the hub's coins, let frames run,
// and read the result from label texts, active flags and the record itself. The hub's own frame
// step is off, so balances move only through what a test does or what the screens do. Anything a
// screen should find on its first frame has to be arranged before that frame runs.
class HomeAndTopBar : public UiTestFixture {
protected:
    void SetUp() override {
        WritePlainCanvas("Canvas_task");
        WritePlainCanvas("Canvas_build");
        WritePlainCanvas("Canvas_offline");
        // The hub, with its own frame step off: the tests set the balances themselves.
        auto* hubObject = gh::SceneObject::Create("GlobalData");
        hub = hubObject->AddComponent<GlobalData>();
        hub->SetEnabled(false);
        all = std::make_shared<SaveSceneDomain>();
        all->sceneDomainDict[1] = GameDataDomain{};
        // The second pointer shares ownership with the whole save while pointing at the map's
        // record inside it, so the hub works on the same data that the tests reach through `all`.
        // The record has to exist before its address is taken.
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[1]));
        domain = hub->saveDomain.get();
        MakeScene();
    }
    Canvas_TopUI* MakeTopBar() {
        auto* bar = gh::SceneObject::Create("Canvas_TopUI", gui->transform());
        bar->AddComponent<gh::RectTransform>();
        auto* coins = gh::SceneObject::Create("Coins", bar->transform());
        coins->AddComponent<gh::RectTransform>();
        auto* diamonds = gh::SceneObject::Create("Diamonds", bar->transform());
        diamonds->AddComponent<gh::RectTransform>();
        // Both labels are assigned before the first frame, so the bar can already write its
        // figures during the Step below.
        auto* top = bar->AddComponent<Canvas_TopUI>();
        top->txtCoin1 = coins->AddComponent<gh::Text>();
        top->txtDiamond1 = diamonds->AddComponent<gh::Text>();
        Step();
        return top;
    }
    std::string CoinText(Canvas_TopUI& top) { return top.txtCoin1->text(); }
    // Writes the balance straight into the record, past the hub. Tests that want a balance change
    // to be noticed go through AddMoneyK or MinusMoneyK instead.
    void SetCoins(const std::string& coins) { domain->currency.money = coins; }

    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> all;
    GameDataDomain* domain = nullptr;
};

TEST_F(HomeAndTopBar, HomeIsShownOnTheFirstFrameWithoutQueueOrGate) {
    WritePlainCanvas("Canvas_shouye");
    auto* manager = gh::SceneObject::Create("UIManagerK2")->AddComponent<UIManagerK>();
    Step();
    gh::SceneObject* home = manager->canvasObjDict[CanvasTypeK::SHOUYE].Get();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->activeSelf());
    // An empty queue and an open gate show that home did not arrive through Show.
    EXPECT_TRUE(manager->canvasQueue.empty());
    EXPECT_TRUE(manager->canShowPanel);

    // Other screens open over it and leave it shown.
    ASSERT_TRUE(manager->Show(CanvasTypeK::TASK));
    manager->Hide(CanvasTypeK::TASK, true, 0.4f);
    // Waits a little longer than the 0.4 s passed to Hide, so the closing is over before home is
    // checked.
    StepSeconds(0.5f);
    EXPECT_TRUE(home->activeSelf());

    // An explicit show queues it like any screen: the next screen replaces it.
    ASSERT_TRUE(manager->Show(CanvasTypeK::SHOUYE));
    EXPECT_EQ(manager->canvasQueue.front(), CanvasTypeK::SHOUYE);
    // No frame has run since the last Show, so the gate is opened by hand to let the next one
    // through at once.
    manager->canShowPanel = true;
    ASSERT_TRUE(manager->Show(CanvasTypeK::TASK));
    StepSeconds(0.5f);
    EXPECT_FALSE(home->activeSelf());
}

TEST_F(HomeAndTopBar, CoinFigureRollsForHalfASecondToTheNewBalance) {
    SetCoins("1000000");
    Canvas_TopUI* top = MakeTopBar();
    EXPECT_EQ(CoinText(*top), "1M");
    ASSERT_TRUE(hub->MinusMoneyK(gh::BigInt(600000)));
    std::vector<std::string> seen;
    // Entry i is the text after i + 1 frames, and 40 frames run past the end of the roll.
    for (int i = 0; i < 40; ++i) {
        Step();
        seen.push_back(CoinText(*top));
    }
    // After 11 frames the text must be neither the old nor the new figure, which rules out a jump
    // as well as a late start.
    EXPECT_NE(seen[10], "1M");
    EXPECT_NE(seen[10], "400K");  // a value on the way
    EXPECT_EQ(seen.back(), "400K");
    // The number behind the text has to land exactly on 1000000 - 600000, as the rounded text
    // alone could hide a remainder.
    EXPECT_EQ(top->showCoinNum, gh::BigInt(400000));
    // Within about 0.5 s (30 frames).
    EXPECT_EQ(seen[31], "400K");
}

TEST_F(HomeAndTopBar, FigureHeldWhileABurstFliesThenRolls) {
    SetCoins("1000");
    Canvas_TopUI* top = MakeTopBar();
    top->isCanShowCoin = false;
    hub->AddMoneyK(gh::BigInt(5000));
    // This is more than twice the length of a roll, so an unchanged "1K" means that the figure is
    // held, not merely slow.
    StepSeconds(1.2f);
    EXPECT_EQ(CoinText(*top), "1K");
    top->isCanShowCoin = true;
    // Once released, the figure rolls to 1000 + 5000 without another change of coins.
    StepSeconds(0.6f);
    EXPECT_EQ(CoinText(*top), "6K");
}

TEST_F(HomeAndTopBar, UnlimitedCoinsEndWhenTheCountdownRunsOut) {
    struct Case {
        int allsec;
        float endsAfter;
    };
    // A count of 0 ends at the same moment as a count of 1, after one second.
    for (const Case c : {Case{0, 1.0f}, Case{1, 1.0f}, Case{3, 3.0f}}) {
        domain->privilegeData.infinityCoin = true;
        // This is the balance put back when the grant ends; the huge figure below is what the
        // player sees until then.
        domain->currency.infinityMoney = "777";
        SetCoins("9000000000000000000");
        Canvas_TopUI* top = MakeTopBar();
        top->allsec = c.allsec;
        // The end is bracketed by checks 0.1 s before and 0.1 s after it. For 3 seconds that means
        // still on at 2.9 and off at 3.1.
        StepSeconds(c.endsAfter - 0.1f);
        EXPECT_TRUE(domain->privilegeData.infinityCoin) << c.allsec;
        StepSeconds(0.2f);
        EXPECT_FALSE(domain->privilegeData.infinityCoin) << c.allsec;
        EXPECT_EQ(domain->currency.money, "777");
        // The old bar has to be gone before the next case, or two bars would count down on the
        // same record.
        gh::Object::Destroy(top->gameObject());
        Step();
    }
}

TEST_F(HomeAndTopBar, UnlimitedCoinsSecondsSurviveARestart) {
    domain->privilegeData.infinityCoin = true;
    domain->currency.infinityMoney = "4321";
    SetCoins("9000000000000000000");
    Canvas_TopUI* top = MakeTopBar();
    top->SetInfinitySeconds(5);  // a redeemed grant
    // Two whole seconds have passed, so 5 - 2 = 3 must already stand in the saved record and not
    // just in the bar.
    StepSeconds(2.05f);
    EXPECT_EQ(domain->privilegeData.allsec, 3);
    gh::Object::Destroy(top->gameObject());  // the game restarts with the saved record
    Step();
    int notices = 0;
    // Subscribed between the two bars, so it hears only what happens after the restart: one
    // notice, carrying the balance that was put back.
    hub->CurrencyChangeEvent.Subscribe([&](const std::string& money, const std::string&) {
        ++notices;
        EXPECT_EQ(money, "4321");
    });
    top = MakeTopBar();
    EXPECT_EQ(top->allsec, 3);
    // With 3 seconds left the grant still runs after 2.5 s and has ended after 3.5 s.
    StepSeconds(2.5f);
    EXPECT_TRUE(domain->privilegeData.infinityCoin);
    StepSeconds(1.0f);
    EXPECT_FALSE(domain->privilegeData.infinityCoin);
    EXPECT_EQ(notices, 1);
}

TEST_F(HomeAndTopBar, SecondStationPhaseStartsOnlyWhenItMay) {
    all->guidBallonOver = all->guidSpeedOver = true;
    domain->guidDomain.isOverGuid = true;
    SetCoins("30000");
    struct Case {
        std::string what;
        std::function<void()> arrange;
        bool starts;
    };
    // Each of the first five cases spoils a single condition of the baseline set in the loop; the
    // last leaves it whole, which shows that the baseline itself is enough to start the phase.
    const Case cases[] = {
        {"map 2", [&] { all->sceneNum = 2; }, false},
        {"offline queued", [&] { ui->Show(CanvasTypeK::OFFLINE); }, false},
        {"a screen open", [&] { ui->Show(CanvasTypeK::TASK); }, false},
        {"too few coins", [&] { SetCoins("24999"); }, false},
        {"tutorial running", [&] { domain->guidDomain.isOverGuid = false; }, false},
        {"all clear", [] {}, true},
    };
    for (const Case& c : cases) {
        // Everything an earlier case may have changed is reset here, including the screens it left
        // open. A new case that touches other state needs its reset here too.
        all->sceneNum = 1;
        all->guidContinueID = -1;
        domain->guidDomain.isOverGuid = true;
        SetCoins("30000");
        ui->CloseAllPanel();
        // GuidCtrl is a singleton whose count runs on from case to case, so only the difference
        // says anything.
        const int before = GuidCtrl::Instance().enableCount;
        // Has to come before the bar is created, since the bar may start the phase in its first
        // frame.
        c.arrange();
        Canvas_TopUI* top = MakeTopBar();
        Step();
        EXPECT_EQ(GuidCtrl::Instance().enableCount > before, c.starts) << c.what;
        EXPECT_EQ(all->guidContinueID == 28, c.starts) << c.what;
        gh::Object::Destroy(top->gameObject());
        Step();
    }
}

TEST_F(HomeAndTopBar, BuiltSecondStationMarksThePhaseDoneAndMapPhaseWaitsForIt) {
    all->guidBallonOver = all->guidSpeedOver = true;
    domain->guidDomain.isOverGuid = true;
    SetCoins("2000000000000000");  // past both thresholds
    // An entry for station 2 in the upgrade records is what makes it count as built.
    domain->upgradeDict.emplace(2, ItemUpgradeUIDomain::NewStation("Machine2", 2));
    const int before = GuidCtrl::Instance().enableCount;
    Canvas_TopUI* top = MakeTopBar();
    Step();
    EXPECT_TRUE(all->guid2Over);
    EXPECT_FALSE(top->canCallGuid2);
    // Marked done in this frame, the map phase starts next.
    EXPECT_EQ(all->guidContinueID, 35);
    EXPECT_EQ(all->sceneCanvasShowItemNum, 2);
    // A single start: the second-station phase was ticked off without being run, and only the map
    // phase was enabled.
    EXPECT_EQ(GuidCtrl::Instance().enableCount, before + 1);
}

TEST_F(HomeAndTopBar, RedDotFollowsDoneTasksOnceTheTutorialIsOver) {
    auto* homeObject = gh::SceneObject::Create("Home", gui->transform());
    auto* dot = gh::SceneObject::Create("Dot", homeObject->transform());
    auto* home = homeObject->AddComponent<ShouYeCanvasUI>();
    home->taskDoneDotPic = dot;
    // The task is done from the beginning, so the tutorial flag alone keeps the dot hidden at
    // first.
    domain->taskDict[5] = TaskDomain{};
    domain->taskDict[5].isDone = true;
    Step();
    EXPECT_FALSE(dot->activeSelf());  // the first tutorial still runs
    domain->guidDomain.isOverGuid = true;
    Step();
    EXPECT_TRUE(dot->activeSelf());
    // A claimed task has no record any more, so removing it stands in for the claim.
    domain->taskDict.erase(5);  // claimed
    Step();
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(HomeAndTopBar, DebugButtonNeedsBothSwitches) {
    struct Case {
        bool maxLevel, setting, shown;
    };
    // Covers the four combinations of the two switches; either one alone leaves the button hidden.
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, true}}) {
        hub->DebugMaxLevel = c.maxLevel;
        gh::DebugSetting::Set(c.setting);
        // Home is built anew for each case, after both switches are set, so its first frame sees
        // the values under test.
        auto* homeObject = gh::SceneObject::Create("Home", gui->transform());
        auto* debug = gh::SceneObject::Create("BtnDebug", homeObject->transform());
        // The size and the image give the tap below an area to hit.
        debug->AddComponent<gh::RectTransform>()->sizeDelta = {200, 100};
        debug->AddComponent<gh::Image>();
        auto* home = homeObject->AddComponent<ShouYeCanvasUI>();
        home->btnDebug = debug->AddComponent<gh::Button>();
        Step();
        EXPECT_EQ(debug->activeSelf(), c.shown) << c.maxLevel << c.setting;
        if (c.shown) {
            gh::LogCapture logs;
            Tap(CentreOf(*debug));
            // This scene has no DebugManager, so the log message is the proof that the tap reached
            // the button's handler.
            EXPECT_TRUE(logs.Contains("no DebugManager"));
        }
        gh::Object::Destroy(homeObject);
        Step();
    }
}

TEST_F(HomeAndTopBar, HidingAnOfferButtonReArmsItsTimerEvenWhenHidden) {
    auto* home = gh::SceneObject::Create("Home", gui->transform())->AddComponent<ShouYeCanvasUI>();
    // The flag starts out cleared and the test gives home no offer button, so the hide call has to
    // set it without a visible button to switch off.
    hub->canShowAD2 = false;
    home->ShowOrHideAd2(false);
    EXPECT_TRUE(hub->canShowAD2);
}

}  // namespace
}  // namespace ui_test
