// The offline-earnings screen and the double-income screen on their own canvases: each way of
// collecting pays once, videos that fail pay nothing, the ad-free and debug paths, the bank of
// double-income time and its dots.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/framework/OxNumber.h"
#include "src/state/RuleManager.h"
#include "src/ui/Canvas_offlineUI.h"
#include "src/ui/ads/Canvas_ADUi.h"
#include "tests/ui/AdScreensFixture.h"

namespace ui_test {
namespace {

// Drives the offline-earnings and double-income canvases through button presses and fake video
// answers, then reads balances, screen state and sent reports. Each fixture opens its screen and
// returns the live canvas object; the tests press its buttons, step frames so that animations,
// timers and button states catch up, and compare the results. The offline tests start from a
// reward of 1000, so a payout shows its multiple directly. The double-income tests work on a bank
// of seconds in the domain record. Tests that loop over cases must reset balances, privileges and
// the report base between passes.
class OfflineScreen : public AdScreens {
protected:
    Canvas_offlineUI& OpenOffline(std::int64_t away = 7200) {
        hub->OfflineInterval = away;
        Open(CanvasTypeK::OFFLINE);
        Canvas_offlineUI& s = *Canvas_offlineUI::Instance;
        s.numReward = gh::BigInt(1000);  // income of the time away, as the record manager measured it
        return s;
    }
};

TEST_F(OfflineScreen, ShowsTheTimeAwayAndTheIncomeOfIt) {
    Canvas_offlineUI& s = OpenOffline(7200);
    // OpenOffline put 1000 into numReward after the show, so the screen is filled again before the
    // reward is compared with the rule for 7200 seconds.
    s.UpdateUI();
    EXPECT_EQ(s.numReward, RuleManager::GetOfflineReward(7200));
    EXPECT_NE(s.txtDes->text().find("<color=#07C1CD>2小时</color>"), std::string::npos) << s.txtDes->text();
    // 7200 seconds are exactly 2 hours, so the minutes part has to be left out instead of being
    // shown as zero.
    EXPECT_EQ(s.txtDes->text().find("分钟"), std::string::npos);
    EXPECT_EQ(s.txtCostDia->text(), "300");
    EXPECT_EQ(s.txtReward->text(), "+" + Oxbow::OxNumber::serializeNumber(s.numReward));
}

TEST_F(OfflineScreen, EachWayPaysItsMultipleOnceAndCloses) {
    struct Case {
        const char* way;
        int diamonds;
        std::string coins;
        int diamondsAfter;
        std::vector<AdReport> reports;
    };
    // With a reward of 1000, closing pays it once, diamonds pay it three times for 300 (350 leaves
    // 50), and a video pays it twice. Only the video sends a report.
    for (const Case& c : {Case{"close", 0, "1000", 0, {}}, Case{"diamonds", 350, "3000", 50, {}},
                          Case{"video", 0, "2000", 0, {{5, 1, 0, 1}}}}) {
        SCOPED_TRACE(c.way);
        domain->currency.money = "0";
        domain->currency.diamond = c.diamonds;
        // Moves the start of the counted reports past those already sent, so each pass compares
        // only its own.
        reportBase = web->RequestsTo("/report/count/adv").size();
        Canvas_offlineUI& s = OpenOffline();
        const std::string way = c.way;
        gh::Ref<gh::Button> b = way == "close" ? s.btnClose : way == "diamonds" ? s.btnDiamond : s.btnAD;
        Press(b);
        Press(b);  // a double tap
        if (way == "video") {
            EXPECT_TRUE(ui->IsShown(CanvasTypeK::OFFLINE)) << "open until the video is answered";
            EXPECT_EQ(Coins(), "0");
            Press(s.btnClose);  // paying buttons rest while the video is pending
            Video(true);
        }
        // Gives the screen time to finish hiding before IsShown is read.
        StepSeconds(0.5f);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Diamonds(), c.diamondsAfter);
        EXPECT_FALSE(ui->IsShown(CanvasTypeK::OFFLINE));
        EXPECT_EQ(Reports(), c.reports);
    }
    // Three passes with double taps lead to a single video request: the other two ways ask for
    // none, and the second tap on the video button starts no second one.
    EXPECT_EQ(Shows(), 1);
}

TEST_F(OfflineScreen, AFailedVideoReportsAndKeepsTheScreenOpen) {
    Canvas_offlineUI& s = OpenOffline();
    Press(s.btnAD);
    bridge->PostResult("3");  // the video broke
    StepSeconds(0.3f);
    EXPECT_EQ(Coins(), "0");
    EXPECT_TRUE(ui->IsShown(CanvasTypeK::OFFLINE));
    // A broken video differs from a success ({5, 1, 0, 1}) in the last three fields. Its third
    // field is 10000 here, whereas the failure through Video(false) in the double-income test
    // reports 0 there.
    EXPECT_EQ(Reports(), (std::vector<AdReport>{{5, 2, 10000, 0}}));
    Press(s.btnClose);  // the player may still collect
    EXPECT_EQ(Coins(), "1000");
}

TEST_F(OfflineScreen, RefusedDiamondsKeepTheScreenOpenAndUnlimitedCoinsSwitchTheOfferOff) {
    // One diamond short of the price of 300, the nearest balance that must be refused.
    domain->currency.diamond = 299;
    Canvas_offlineUI& s = OpenOffline();
    EXPECT_FALSE(s.btnDiamond->interactable);
    s.Btn_Diamond_Click();  // as if the diamonds fell between the frame check and the click
    Step();
    EXPECT_TRUE(ui->IsShown(CanvasTypeK::OFFLINE));
    EXPECT_EQ(Diamonds(), 299);
    EXPECT_EQ(Coins(), "0");

    domain->currency.diamond = 500;
    // 500 diamonds would cover the price, so the disabled button below can come only from the
    // unlimited coins.
    domain->privilegeData.infinityCoin = true;
    Step();
    EXPECT_FALSE(s.btnDiamond->interactable);
    s.Btn_Diamond_Click();
    Step();
    EXPECT_EQ(Diamonds(), 500) << "no diamonds for coins that cannot be added";
    EXPECT_TRUE(ui->IsShown(CanvasTypeK::OFFLINE));
}

TEST_F(OfflineScreen, AdFreeAndDebugPathsPayTwiceAtOnceAndReportASuccess) {
    for (const char* path : {"ad-free", "debug"}) {
        SCOPED_TRACE(path);
        domain->currency.money = "0";
        // Both passes expect exactly one report; without a new base the second pass would also see
        // the first one's.
        reportBase = web->RequestsTo("/report/count/adv").size();
        if (std::string(path) == "ad-free") GrantAdFree(4, 5.0f);
        else Debug(true);
        Canvas_offlineUI& s = OpenOffline();
        EXPECT_TRUE(s.btnAD->interactable);
        Press(s.btnAD);
        StepSeconds(0.5f);
        EXPECT_EQ(Coins(), "2000");
        EXPECT_FALSE(ui->IsShown(CanvasTypeK::OFFLINE));
        EXPECT_EQ(Reports(), (std::vector<AdReport>{{5, 1, 0, 1}}));
        EXPECT_EQ(Shows(), 0);
        Debug(false);
        // The grant list and the flag are held separately, so both are reset. Otherwise the debug
        // pass could be paid through the privilege of the ad-free pass.
        redeem->privilegeDict.clear();
        domain->privilegeData.removeAdPopup = false;
    }
}

TEST_F(OfflineScreen, APrivilegeRestoredFromTheServerPaysAtEveryShow) {
    GrantAdFree(4, 5.0f);
    redeem->privilegeData3 = PrivilegeData{};  // known from the running list, not from a redeem
    // Two shows prove that the first payment does not use the privilege up.
    for (int show = 1; show <= 2; ++show) {
        SCOPED_TRACE(show);
        domain->currency.money = "0";
        Canvas_offlineUI& s = OpenOffline();
        Press(s.btnAD);
        StepSeconds(0.5f);
        EXPECT_EQ(Coins(), "2000");
    }
    EXPECT_EQ(Shows(), 0);
}

TEST_F(OfflineScreen, AFlagWithNoPrivilegeInForceAsksForAVideo) {
    domain->privilegeData.removeAdPopup = true;  // carried over from a privilege that ended
    // Capturing has to begin before the press, because the warning is logged while the click is
    // handled.
    gh::LogCapture log;
    Canvas_offlineUI& s = OpenOffline();
    Press(s.btnAD);
    EXPECT_EQ(Coins(), "0");
    EXPECT_EQ(Positions(), std::vector<std::string>{"bonus_offline"});
    EXPECT_TRUE(log.Contains("no privilege is in force"));
    Video(true);
    EXPECT_EQ(Coins(), "2000");
}

TEST_F(OfflineScreen, AShowRefusedByTheScreenManagerIsAskedAgainUntilShown) {
    ASSERT_TRUE(ui->Show(CanvasTypeK::TASK));  // a screen is opening: the gate is closed
    Canvas_offlineUI::ShowOffer();
    // The offer is refused during this time; it has to keep asking until the task screen is gone.
    StepSeconds(0.1f);
    ui->Hide(CanvasTypeK::TASK, true, 0.4f);
    StepSeconds(1.0f);
    EXPECT_TRUE(ui->IsShown(CanvasTypeK::OFFLINE));
}

class DoubleIncome : public AdScreens {
protected:
    Canvas_ADUi& OpenDouble() {
        Open(CanvasTypeK::Canavs_AD);
        return *Canvas_ADUi::Instance;
    }
    int Bank() const { return domain->allHaveTimeAD; }
    int LitDots(Canvas_ADUi& s) {
        int n = 0;
        // activeSelf gives a bool, which adds 1 for a lit dot and 0 for a dark one.
        for (auto& d : s.dotsList) n += d->activeSelf();
        return n;
    }
};

TEST_F(DoubleIncome, EachVideoAddsFifteenMinutesUpToTheCap) {
    struct Case {
        int bank, after;
    };
    Canvas_ADUi& s = OpenDouble();
    // A video adds 900 seconds and the bank stops at 5400: 300 becomes 1200, 5000 would reach 5900
    // and is cut to 5400, and a full bank stays as it is.
    for (const Case& c : {Case{0, 900}, Case{300, 1200}, Case{5000, 5400}, Case{5400, 5400}}) {
        SCOPED_TRACE(c.bank);
        domain->allHaveTimeAD = c.bank;  // spent while the screen was closed
        // Switched off before each video, so the check below proves that this video turned double
        // income on.
        hub->canADdouble = false;
        Press(s.btnAD);
        Video(true);
        EXPECT_EQ(Bank(), c.after);
        EXPECT_EQ(s.allSecTime, c.after);
        EXPECT_TRUE(hub->canADdouble);
        // Without this the third pass would leave three dots lit, which disables the button for
        // three seconds, and the fourth press would do nothing.
        s.HideDots();
    }
    EXPECT_EQ(Positions().front(), "boost_x2reward");
    EXPECT_EQ(Reports().front(), (AdReport{4, 1, 0, 1}));
}

TEST_F(DoubleIncome, TheThirdVideoPaysDiamondsAndTheDotsClearThreeSecondsLater) {
    Canvas_ADUi& s = OpenDouble();
    for (int i = 1; i <= 3; ++i) {
        Press(s.btnAD);
        Video(true);
        EXPECT_EQ(LitDots(s), i);
    }
    EXPECT_EQ(Diamonds(), 300);
    // num starts over at once while the dots stay lit until the timer fires, so for three seconds
    // num and the lit dots do not agree.
    EXPECT_EQ(s.num, -1);
    EXPECT_TRUE(s.hideDotsPending());
    Step();
    EXPECT_FALSE(s.btnAD->interactable) << "the third dot stays lit; no video may wipe it";
    Press(s.btnAD);
    EXPECT_EQ(Shows(), 3);
    StepSeconds(2.0f);
    EXPECT_EQ(LitDots(s), 3);
    // Together with the single frame stepped earlier, this brings the total just past the three
    // seconds after which the dots clear.
    StepSeconds(1.0f);
    EXPECT_EQ(LitDots(s), 0);
    // The button state is refreshed by the frame update, so one frame must pass before the next
    // press counts.
    Step();
    Press(s.btnAD);
    Video(true);
    EXPECT_EQ(LitDots(s), 1) << "the fourth video lights the first dot again";
    EXPECT_EQ(Diamonds(), 300);
}

TEST_F(DoubleIncome, AFailedVideoReportsAndChangesNothing) {
    domain->allHaveTimeAD = 100;
    Canvas_ADUi& s = OpenDouble();
    Press(s.btnAD);
    Video(false);
    EXPECT_EQ(Bank(), 100);
    EXPECT_EQ(LitDots(s), 0);
    EXPECT_EQ(Reports(), (std::vector<AdReport>{{4, 2, 0, 0}}));
}

TEST_F(DoubleIncome, TheBarAndTextShowTheBank) {
    domain->allHaveTimeAD = 119;
    Canvas_ADUi& s = OpenDouble();
    // The bar counts whole minutes out of the 90 that the full bank of 5400 seconds holds: 119 /
    // 60 gives 1, hence 1/90.
    EXPECT_FLOAT_EQ(s.slider->value(), 1.0f / 90.0f);
    EXPECT_EQ(s.txtTimeSlider->text(), Oxbow::OxNumber::GetTimeFormat(119));
    EXPECT_NE(s.txtTimeSlider->text().find("分钟"), std::string::npos);
}

TEST_F(DoubleIncome, AdFreeClaimsWaitAtLeastThreeSeconds) {
    for (float interval : {0.5f, 5.0f}) {
        SCOPED_TRACE(interval);
        redeem->privilegeDict.clear();
        GrantAdFree(3, interval);
        domain->allHaveTimeAD = 0;
        // The second pass needs a fresh show to pick up its new interval, so the screen left open
        // by the first pass is hidden before the next opening.
        ui->Hide(CanvasTypeK::Canavs_AD, true, 0.4f);
        StepSeconds(0.5f);
        Canvas_ADUi& s = OpenDouble();  // the cooldown is read when the screen is shown
        const float wait = std::max(interval, 3.0f);
        EXPECT_FLOAT_EQ(s.intervalTime, wait);
        // Fills the free-claim timer by hand, so the first claim is ready without waiting out the
        // cooldown.
        s.timerFree = wait;
        Step();
        Press(s.btnAD);
        EXPECT_EQ(Bank(), 900) << "paid at once, no video";
        Step();
        EXPECT_FALSE(s.btnAD->interactable);
        Press(s.btnAD);
        EXPECT_EQ(Bank(), 900);
        StepSeconds(wait);
        EXPECT_TRUE(s.btnAD->interactable);
        Press(s.btnAD);
        EXPECT_EQ(Bank(), 1800);
        s.HideDots();
    }
    EXPECT_EQ(Shows(), 0);
    // Free claims here send no report, unlike the ad-free offline reward, which reports a success.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(DoubleIncome, CloseTakesOneTap) {
    Canvas_ADUi& s = OpenDouble();
    Press(s.btnClose);
    EXPECT_FALSE(s.btnClose->interactable);
    StepSeconds(0.5f);
    EXPECT_FALSE(ui->IsShown(CanvasTypeK::Canavs_AD));
    Open(CanvasTypeK::Canavs_AD);
    // The same canvas object is shown again, so the show has to undo the disabling done by the
    // first tap.
    EXPECT_TRUE(s.btnClose->interactable);
}

}  // namespace
}  // namespace ui_test
