// The offer pop-up and the double-income offer that may come before it: the amount shown is the
// amount paid on every path, declining reports and hides the offer like accepting, the server's
// cooldown answers, and the double-income offer always hands over to the offer asked for.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/services/PostDataAd.h"
#include "src/ui/ShouYeCanvasUI.h"
#include "src/ui/ads/Canvas_popupSisUI.h"
#include "src/ui/ads/Canvas_popupUI.h"
#include "src/ui/buttons/BtnPopup.h"
#include "tests/ui/AdScreensFixture.h"

namespace ui_test {
namespace {

// Plays offers from opening to payment with videos and server replies controlled by the test. An
// amount comes from the configuration or is drawn from the table when the offer is set up; a press
// then leads to a video or straight to payment, and the results are read from the balances, the ad
// reports and the cooldown requests. SisterOffer adds the button press that may put the
// double-income screen in front. Server amounts and cooldowns live in shared state, so TearDown
// resets them for later tests.
class OfferPopups : public AdScreens {
protected:
    void TearDown() override {
        ConfigManager& config = ConfigManager::Instance();
        config.ad1Num = config.ad2Num = config.ad3Num = -1;
        ConfigManager::popIntervalAD1 = ConfigManager::popIntervalAD2 = ConfigManager::popIntervalAD3 = 120;
        AdScreens::TearDown();
    }
    // Opens the offer as an offer button does.
    Canvas_popupUI& Offer(const std::string& key) {
        hub->popupKey = key;
        // The screen object outlives its closing, so an existing one is set up again for the new
        // key. On the first use there is none yet, and the key left in the hub has to serve.
        if (Canvas_popupUI* s = Canvas_popupUI::InstanceK) s->InitInfo(key);
        Open(CanvasTypeK::POPUP);
        return *Canvas_popupUI::InstanceK;
    }
    // Returns the `type` of each cooldown request for one offer, in the order sent. The tests
    // below use 1 for watching and 2 for declining.
    std::vector<int> CooldownTypes(int loc) const {
        std::vector<int> out;
        for (const auto& r : web->RequestsTo(std::string(PostDataAdCD::kPath))) {
            auto json = gh::ParseJson(r.body);
            if (json && (*json)["loc"].get<int>() == loc) out.push_back((*json)["type"].get<int>());
        }
        return out;
    }
};

TEST_F(OfferPopups, TheAmountShownIsTheAmountPaidOnEveryPath) {
    ConfigManager& config = ConfigManager::Instance();
    config.ad1Num = 120;
    config.ad2Num = 5000;
    struct Case {
        const char* key;
        const char* path;  // video, ad-free, debug
        std::string shown;
        int diamonds;
        std::string coins;
        std::vector<AdReport> reports;
        const char* position;
    };
    // A null position means that no video is asked for: those paths pay at once and send no
    // report, while the amount stays the same.
    const Case cases[] = {
        {"ad1", "video", "+120", 120, "0", {{1, 1, 0, 1}}, "bonus_diamond"},
        {"ad1", "ad-free", "+120", 120, "0", {}, nullptr},
        {"ad1", "debug", "+120", 120, "0", {}, nullptr},
        {"ad2", "video", "+5K", 0, "5000", {{2, 1, 0, 1}}, "bonus_gold2"},
        {"ad2", "ad-free", "+5K", 0, "5000", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.path);
        domain->currency.diamond = 0;
        domain->currency.money = "0";
        // Clears the ad-free grant of an earlier case, which would otherwise let a later one skip
        // its video.
        redeem->privilegeDict.clear();
        domain->privilegeData.removeAdPopup = false;
        const std::string path = c.path;
        if (path == "ad-free") GrantAdFree(4, 5.0f);
        Debug(path == "debug");
        // Moves the starting point for reports past those of earlier cases, so each case is
        // compared with its own only.
        reportBase = web->RequestsTo("/report/count/adv").size();
        const int shows = Shows();
        Canvas_popupUI& s = Offer(c.key);
        EXPECT_EQ(s.txtmoney->text(), c.shown);
        Press(s.btnAD);
        // On the video path this comes while the video is still open, on the others after payment;
        // neither may pay or show a second time.
        Press(s.btnAD);  // a second tap pays nothing more
        if (c.position) {
            EXPECT_EQ(Positions().back(), c.position);
            Video(true);
        }
        StepSeconds(0.5f);
        EXPECT_EQ(Diamonds(), c.diamonds);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Reports(), c.reports);
        EXPECT_EQ(Shows() - shows, c.position ? 1 : 0);
        EXPECT_FALSE(ui->IsShown(CanvasTypeK::POPUP));
        Debug(false);
    }
}

TEST_F(OfferPopups, NoServerAnswerYetOrAFailedOneFallsBackToTheTable) {
    ConfigManager& config = ConfigManager::Instance();
    // 600 a minute is 10 a second, so the range checked below, 3000 to 4200, is 300 to 420 seconds
    // of income.
    domain->minGet = "600";  // 10 coins a second at best
    // Neither 0 nor -1 may be taken as an amount; both must lead to a draw from the table.
    for (double server : {0.0, -1.0}) {
        SCOPED_TRACE(server);
        config.ad1Num = server;
        config.ad3Num = server;
        Canvas_popupUI& s = Offer("ad1");
        EXPECT_GE(s.addDiaNum, 101);
        EXPECT_LE(s.addDiaNum, 130);
        // Sets up the open screen for another offer, so the coin amount is drawn here.
        s.InitInfo("ad3");
        EXPECT_GE(s.awardCoin, gh::BigInt(3000));
        EXPECT_LE(s.awardCoin, gh::BigInt(4200));
        // The drawn amount is copied before paying, because a second draw at payment could still
        // fall within the range and go unnoticed.
        const gh::BigInt shown = s.awardCoin;
        Press(s.btnAD);
        Video(true);
        EXPECT_EQ(Coins(), shown.ToString()) << "not drawn again at payment";
        // Back to zero, so the next pass compares its own payment and not a sum.
        domain->currency.money = "0";
        StepSeconds(0.5f);
    }
}

TEST_F(OfferPopups, AFailedVideoKeepsTheOfferAndItsAmount) {
    ConfigManager::Instance().ad2Num = 700;
    Canvas_popupUI& s = Offer("ad2");
    Press(s.btnAD);
    // The failed video is reported, but the offer stays open, unpaid and ready for another press.
    Video(false);
    EXPECT_TRUE(ui->IsShown(CanvasTypeK::POPUP));
    EXPECT_EQ(Coins(), "0");
    EXPECT_EQ(Reports(), (std::vector<AdReport>{{2, 2, 0, 0}}));
    Press(s.btnAD);
    Video(true);
    // Exactly one payment of 700, from the second video.
    EXPECT_EQ(Coins(), "700");
}

TEST_F(OfferPopups, DecliningReportsAndHidesTheOfferLikeAccepting) {
    // Some time has to pass before the home screen can be reached through its Instance.
    StepSeconds(0.1f);
    ShouYeCanvasUI* home = ShouYeCanvasUI::Instance;
    ASSERT_NE(home, nullptr);
    home->ShowOrHideAd2(true);
    Canvas_popupUI& s = Offer("ad2");
    Press(s.btnNo);
    // Both buttons decline. The second press, made before the screen has closed, must not send
    // another report.
    Press(s.btnCLose);
    StepSeconds(0.5f);
    EXPECT_FALSE(ui->IsShown(CanvasTypeK::POPUP));
    EXPECT_EQ(CooldownTypes(2), std::vector<int>{2}) << "one decline report";
    EXPECT_FALSE(home->btnpopad2->activeSelf());
    EXPECT_EQ(Coins(), "0");

    // Accepting asks for the watch cooldown first.
    Offer("ad1");
    // `s` still refers to the right screen, since the same object serves each offer. The request
    // goes out on the press, before any video has ended.
    Press(s.btnAD);
    EXPECT_EQ(CooldownTypes(1), std::vector<int>{1});
}

TEST_F(OfferPopups, TheServersCooldownIsKeptUnlessItIsNone) {
    // The reply has to be in place before the press that sends the request.
    web->AnswerPost(std::string(PostDataAdCD::kPath),
                    gh::FakeWebClient::Reply(200, R"({"busCode":0,"busMsg":"ok","data":{"time":45.7}})"));
    Canvas_popupUI& s = Offer("ad3");
    Press(s.btnNo);
    StepSeconds(0.2f);
    // The interval is kept in whole seconds, so 45.7 becomes 45.
    EXPECT_EQ(ConfigManager::popIntervalAD3, 45);
    // A negative time means no cooldown was given, and the value already held must survive it.
    s.GetADCDTimeForAD3(-1.0f);
    EXPECT_EQ(ConfigManager::popIntervalAD3, 45);
}

class SisterOffer : public OfferPopups {
protected:
    // An offer button of the home screen, pressed once its value came.
    void Ask(PopupEnum key) {
        auto* o = gh::SceneObject::Create("BtnOffer");
        auto* b = o->AddComponent<BtnPopup>();
        b->popupKey = key;
        b->typeCanvas = CanvasTypeK::POPUP;
        // Set by hand, as if the button's value had already arrived.
        b->canCtrlUICanvas = true;
        b->NornalClick();
        StepSeconds(0.5f);
        gh::Object::Destroy(o);
    }
    // Null if the screen has never been built, so callers first make sure that it was shown.
    Canvas_popupSisUI* Sister() {
        gh::SceneObject* c = Canvas(CanvasTypeK::Canvas_popupSis);
        return c ? c->GetComponent<Canvas_popupSisUI>() : nullptr;
    }
};

TEST_F(SisterOffer, ComesBeforeACoinOfferAndAlwaysHandsOverToIt) {
    ConfigManager::Instance().ad3Num = 800;
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        // Both flags are set anew in each pass, since watching in the first one switches the
        // doubling on, and that alone would keep the screen from coming again.
        hub->canADdouble = false;
        hub->canShowSisterad = true;
        domain->allHaveTimeAD = 5000;
        Ask(PopupEnum::ad3);
        ASSERT_TRUE(ui->IsShown(CanvasTypeK::Canvas_popupSis));
        Canvas_popupSisUI& sis = *Sister();
        if (watch) {
            Press(sis.btnAD);
            Video(true);
        } else {
            Press(sis.btnNo);
        }
        StepSeconds(0.5f);
        EXPECT_FALSE(ui->IsShown(CanvasTypeK::Canvas_popupSis));
        EXPECT_TRUE(ui->IsShown(CanvasTypeK::POPUP)) << "the offer asked for follows";
        EXPECT_EQ(Canvas_popupUI::InstanceK->dataC->type, "ad3");
        // Watching adds 400 to the stored time, 5000 to 5400; declining leaves it as it was.
        EXPECT_EQ(domain->allHaveTimeAD, watch ? 5400 : 5000);
        EXPECT_EQ(hub->canADdouble, watch);
        // Closes the offer that followed, so the second pass starts without an open screen.
        Press(Canvas_popupUI::InstanceK->btnNo);
        StepSeconds(0.5f);
    }
    EXPECT_TRUE(Reports().empty()) << "the double-income offer reports nothing";
    // One entry for two passes: declining never asks for a video.
    EXPECT_EQ(Positions(), std::vector<std::string>{"bonus_sister"});
}

TEST_F(SisterOffer, ItsConditionsAndTheToggle) {
    struct Case {
        PopupEnum key;
        bool canShow, doubleRuns, refused, sister;
    };
    // The first case meets every condition. Each of the others changes one thing: the diamond
    // offer, showing not allowed, doubling already running, or the player's refusal.
    for (const Case& c : {Case{PopupEnum::ad2, true, false, false, true}, Case{PopupEnum::ad1, true, false, false, false},
                          Case{PopupEnum::ad2, false, false, false, false}, Case{PopupEnum::ad2, true, true, false, false},
                          Case{PopupEnum::ad2, true, false, true, false}}) {
        // Packs the case into one number for the failure message; a trace ending in 110 means
        // showing allowed, doubling running and nothing refused.
        SCOPED_TRACE(static_cast<int>(c.key) * 1000 + c.canShow * 100 + c.doubleRuns * 10 + c.refused);
        hub->canShowSisterad = c.canShow;
        hub->canADdouble = c.doubleRuns;
        domain->noMoreShowSisDoubleAD = c.refused;
        Ask(c.key);
        EXPECT_EQ(ui->IsShown(CanvasTypeK::Canvas_popupSis), c.sister);
        // Exactly one of the two screens is open: without the double-income offer, the one asked
        // for comes at once.
        EXPECT_EQ(ui->IsShown(CanvasTypeK::POPUP), !c.sister);
        ui->CloseAllPanel();
        StepSeconds(0.5f);
    }
    // Restores the state of the first case, in which the screen does come.
    hub->canShowSisterad = true;
    hub->canADdouble = false;
    domain->noMoreShowSisDoubleAD = false;
    Ask(PopupEnum::ad2);
    Canvas_popupSisUI& sis = *Sister();
    Tap(CentreOf(*sis.togaNo->gameObject()));
    EXPECT_TRUE(domain->noMoreShowSisDoubleAD);
    // The handler is called with "off" directly; a refusal once stored has to outlast it.
    sis.BtnTog_No_Click(false);
    EXPECT_TRUE(domain->noMoreShowSisDoubleAD) << "switching it off changes nothing";
}

}  // namespace
}  // namespace ui_test
