// The nine components that sell for a rewarded video, as one table: a video that pays pays once
// and reports its place, a failed one pays nothing, the debug path pays without a video, the
// ad-free cooldown is never below three seconds, and a row gone before its video ends is skipped.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "src/ui/Canvas_offlineUI.h"
#include "src/ui/ads/Canvas_ADUi.h"
#include "src/ui/ads/Canvas_popupSisUI.h"
#include "src/ui/ads/Canvas_popupUI.h"
#include "src/ui/ads/Canvas_recruitUI.h"
#include "src/ui/ads/Canvas_shopUI.h"
#include "src/ui/ads/ItemRecruitUI.h"
#include "src/ui/ads/ItemShopUI.h"
#include "tests/ui/AdScreensFixture.h"

namespace ui_test {
namespace {

// Runs one scenario over a table of reward buttons. OpenUser turns a row's name into the component
// and its button, Paid flattens everything payable into one string, and Watch compares that string
// before the taps, while the video is pending, after the answer and after a stray answer. The
// success and failure tests go through Watch. The debug and cooldown tests use OpenUser directly,
// and the last test stands outside the table. The ad requests, answers and reports come from the
// fixture's base, so a screen must be open before its button is tapped.
struct User {
    // OpenUser compares this text literally, and the test's name is built from it, so a renamed
    // row needs the same change there.
    const char* name;
    const char* position;
    // The recruit card is the exception: its row says 200, but Expected replaces that with 213 for
    // the card with id 13.
    int loc;  // -1: no report
};

const User kUsers[] = {
    {"double income", "boost_x2reward", 4}, {"offline", "bonus_offline", 5},
    {"offer ad1", "bonus_diamond", 1},      {"offer ad2", "bonus_gold2", 2},
    {"offer ad3", "bonus_gold1", 3},        {"double-income offer", "bonus_sister", -1},
    {"recruit refresh", "boost_manager", 299}, {"recruit card", "boost_manager_item", 200},
    {"shop row", "boost_shopbuff", 103},
};

class RewardAdPattern : public AdScreens, public ::testing::WithParamInterface<User> {
protected:
    // The base runs first because the lines after it write to the hub.
    void SetUp() override {
        AdScreens::SetUp();
        ConfigManager::Instance().ad1Num = 120;
        ConfigManager::Instance().ad2Num = 500;
        ConfigManager::Instance().ad3Num = 700;
        hub->OfflineInterval = 600;
        hub->WannaShowPopType = PopupEnum::ad2;
    }
    void TearDown() override {
        ConfigManager& config = ConfigManager::Instance();
        // The config is a singleton that outlives the test, so the amounts are put back to -1 for
        // whatever runs next.
        config.ad1Num = config.ad2Num = config.ad3Num = -1;
        AdScreens::TearDown();
    }
    // Opens the user's screen; the component and its video button.
    std::pair<RewardAdK*, gh::Button*> OpenUser(const std::string& name) {
        if (name == "double income") {
            Open(CanvasTypeK::Canavs_AD);
            return {Canvas_ADUi::Instance, Canvas_ADUi::Instance->btnAD.Get()};
        }
        if (name == "offline") {
            Open(CanvasTypeK::OFFLINE);
            Canvas_offlineUI* s = Canvas_offlineUI::Instance;
            // Set after the screen is open, so that there is an amount whose payment shows up in
            // Paid.
            s->numReward = gh::BigInt(1000);
            return {s, s->btnAD.Get()};
        }
        if (name.rfind("offer ad", 0) == 0) {
            // "offer " is six characters long, so "offer ad1" leaves the key "ad1".
            const std::string key = name.substr(6);
            hub->popupKey = key;
            // A popup that already exists is given the new key by hand before it is opened.
            if (Canvas_popupUI* s = Canvas_popupUI::InstanceK) s->InitInfo(key);
            Open(CanvasTypeK::POPUP);
            return {Canvas_popupUI::InstanceK, Canvas_popupUI::InstanceK->btnAD.Get()};
        }
        if (name == "double-income offer") {
            Open(CanvasTypeK::Canvas_popupSis);
            auto* s = Canvas(CanvasTypeK::Canvas_popupSis)->GetComponent<Canvas_popupSisUI>();
            return {s, s->btnAD.Get()};
        }
        if (name == "recruit refresh" || name == "recruit card") {
            Open(CanvasTypeK::RECRUIT);
            Canvas_recruitUI* s = Canvas_recruitUI::Instance;
            // The name is a marker: cards made later do not carry it, so Paid can count a redraw
            // even when the new cards have the same ids.
            for (auto& [id, card] : s->itemsDictUI) card->gameObject()->name = "first draw";
            if (name == "recruit refresh") return {s, s->btnad.Get()};
            // The draw is repeated until id 13 turns up, and the cap of 500 keeps a draw that
            // cannot produce it from looping forever.
            for (int i = 0; i < 500 && !s->itemsDictUI.contains(13); ++i) s->FreshItems();  // a sale boost: no icon needed
            Step();
            ItemRecruitUI* card = s->itemsDictUI.at(13).Get();
            // Card 13 may come from a later draw than the renaming above, so it is marked again.
            card->gameObject()->name = "first draw";
            return {card, card->btnBuyAD.Get()};
        }
        Open(CanvasTypeK::SHOP);
        for (ItemShopUI* r : Canvas_shopUI::InstanceK->gameObject()->GetComponentsInChildren<ItemShopUI>())
            if (r->dataC->ID == 3) return {r, r->btnBuyWatch.Get()};
        // Reached when the shop has no row 3 or the name matched no branch; Watch stops on the
        // null component before it touches the button.
        return {nullptr, nullptr};
    }
    // Everything a user can pay, as one text.
    std::string Paid() {
        // The values are joined with a bar so that neighbouring numbers cannot run together: 1 and
        // 23 stay different from 12 and 3. The callers test for equality or difference, not for
        // amounts.
        float shop = 0.0f;
        for (const auto& [id, item] : *domain->shopDict) shop += item.lv;
        int redrawn = 0;
        // Before the recruit screen exists the count is simply 0, and empty card slots are
        // skipped.
        if (Canvas_recruitUI* s = Canvas_recruitUI::Instance)
            for (auto& [id, card] : s->itemsDictUI) redrawn += card && card->gameObject()->name != "first draw";
        return Coins() + "|" + std::to_string(Diamonds()) + "|" + std::to_string(domain->allHaveTimeAD) + "|" +
               std::to_string(domain->recruitDict.size()) + "|" + std::to_string(shop) + "|" + std::to_string(redrawn);
    }
    void Watch(const User& u, bool success) {
        auto [user, button] = OpenUser(u.name);
        ASSERT_NE(user, nullptr);
        const std::string before = Paid();
        Tap(CentreOf(*button->gameObject()));
        Tap(CentreOf(*button->gameObject()));  // the second tap meets a pending video
        // One entry after two taps proves that the second tap asked for no further video.
        ASSERT_EQ(Positions(), std::vector<std::string>{u.position});
        EXPECT_EQ(Paid(), before) << "nothing before the answer";
        Video(success);
        // Half a second passes before the second reading, so a payment that takes some frames is
        // still seen, and so is a wrong one after a failure.
        StepSeconds(0.5f);
        const std::string after = Paid();
        if (success)
            EXPECT_NE(after, before);
        else
            EXPECT_EQ(after, before);
        EXPECT_EQ(Reports(), Expected(u, success));
        Video(true);  // a stray later answer pays nothing more
        EXPECT_EQ(Paid(), after);
    }
    std::vector<AdReport> Expected(const User& u, bool success) {
        if (u.loc < 0) return {};
        const int loc = std::string(u.name) == "recruit card" ? 213 : u.loc;
        // A success and a failure differ in the second and the last field: place 4 gives {4, 1, 0,
        // 1} when the video pays and {4, 2, 0, 0} when it fails.
        return {success ? AdReport{loc, 1, 0, 1} : AdReport{loc, 2, 0, 0}};
    }
};

TEST_P(RewardAdPattern, AVideoThatPaysPaysOnceAndReportsItsPlace) {
    Watch(GetParam(), true);
}

TEST_P(RewardAdPattern, AFailedVideoPaysNothingAndReportsTheFailure) {
    Watch(GetParam(), false);
}

TEST_P(RewardAdPattern, TheDebugPathPaysWithoutAVideoAndOnlyTheOfflineScreenReports) {
    const User& u = GetParam();
    // Switched on before the screen opens and off again at the end; the checks between are
    // EXPECTs, which do not leave the test early.
    Debug(true);
    bridge->answers.ready = false;  // no video anywhere
    auto [user, button] = OpenUser(u.name);
    Step();
    // The button has to stay usable although no video is ready.
    EXPECT_TRUE(button->interactable);
    const std::string before = Paid();
    Tap(CentreOf(*button->gameObject()));
    StepSeconds(0.5f);
    EXPECT_NE(Paid(), before);
    EXPECT_EQ(Shows(), 0);
    const bool offline = std::string(u.name) == "offline";
    const std::vector<AdReport> expected = offline ? std::vector<AdReport>{{5, 1, 0, 1}} : std::vector<AdReport>{};
    EXPECT_EQ(Reports(), expected);
    Debug(false);
}

TEST_P(RewardAdPattern, NoAdFreeCooldownIsBelowThreeSeconds) {
    // The half second asked for lies under the floor, so the component must end up with 3.0.
    GrantAdFree(0, 0.5f);
    auto [user, button] = OpenUser(GetParam().name);
    Step();
    EXPECT_FLOAT_EQ(user->intervalTime, 3.0f);
    EXPECT_TRUE(user->freeInForce());
}

// GoogleTest accepts only letters, digits and underscores in these names, so "double-income offer"
// becomes "double_income_offer". The results must also stay distinct.
INSTANTIATE_TEST_SUITE_P(Users, RewardAdPattern, ::testing::ValuesIn(kUsers), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ' || c == '-') c = '_';
    return n;
});

using RewardAdPatternRow = RewardAdPattern;

// This test has no parameter, so GetParam must not be called here and the row is named by hand.
// The component and button found before Init belong to the old rows and are not used after it.
TEST_F(RewardAdPatternRow, ARowGoneBeforeItsVideoEndsIsSkipped) {
    auto [user, button] = OpenUser("shop row");
    Tap(CentreOf(*button->gameObject()));
    const std::string before = Paid();
    Canvas_shopUI::InstanceK->Init();  // the rows are made anew (a station build)
    Step();
    Video(true);
    EXPECT_EQ(Paid(), before);
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace ui_test
