// The staff market on its own canvas with the first map's recruit rows: the rarity draw, four
// different cards, each way of buying and refreshing, the saved boost and the bus keys, the
// shop factor, and a table too small for four cards.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "src/framework/OxMessageT.h"
#include "src/ui/Canvas_FlowIcon.h"
#include "src/ui/ads/Canvas_recruitUI.h"
#include "src/ui/ads/ItemRecruitUI.h"
#include "tests/ui/AdScreensFixture.h"

namespace ui_test {
namespace {

// Tests the staff market: drawing the four cards by rarity, buying them with diamonds, videos or
// ad-free grants, and redrawing the offer. A bought card saves its boost in recruitDict, which
// keeps one boost for each type, then tells its listeners over the message bus and starts a
// countdown icon. The fixture therefore brings up the icon canvas before a card can be bought.
// Since the draw is random, CardOf() redraws until the wanted row appears. Each redraw builds new
// card objects, so a card reference must not be used after the next redraw.
class RecruitScreen : public AdScreens {
protected:
    void SetUp() override {
        AdScreens::SetUp();
        gh::SceneObject* icons = gh::Object::Instantiate(*resources.Get<gh::SceneObject>("ui/canvas/Canvas_FlowIcon"));
        icons->SetActive(true);
        Step();
    }
    Canvas_recruitUI& OpenRecruit() {
        Open(CanvasTypeK::RECRUIT);
        return *Canvas_recruitUI::Instance;
    }
    std::vector<ItemRecruitUI*> Cards() {
        std::vector<ItemRecruitUI*> out;
        // A slot in the dictionary may hold no card, so empty ones are skipped.
        for (auto& [id, card] : Canvas_recruitUI::Instance->itemsDictUI)
            if (card) out.push_back(card.Get());
        return out;
    }
    // A card of the offer showing this row (the offer is redrawn until it does).
    ItemRecruitUI& CardOf(int id) {
        Canvas_recruitUI& s = *Canvas_recruitUI::Instance;
        // The limit of 500 redraws keeps the test from hanging; if the row never comes up, at()
        // below throws and the test fails.
        for (int i = 0; i < 500 && !s.itemsDictUI.contains(id); ++i) s.FreshItems();
        // Lets the new cards start and set their buttons before a test presses one.
        Step();
        return *s.itemsDictUI.at(id);
    }
};

TEST(RecruitTiers, RollsMapToTiersAtTheBounds) {
    // Each pair of rolls is the first and last of its tier, so the tiers cover 50, 150, 260, 270
    // and 270 of the 1000 rolls.
    const std::pair<int, int> cases[] = {{1, 1},   {50, 1},  {51, 2},  {200, 2}, {201, 3}, {460, 3},
                                         {461, 4}, {730, 4}, {731, 5}, {1000, 5}};
    for (auto [roll, tier] : cases) EXPECT_EQ(Canvas_recruitUI::TierOf(roll), tier) << roll;
}

TEST(RecruitKeys, EachKindTellsItsListeners) {
    const std::vector<std::string> entrances = {"301", "302", "303", "304", "305"};
    // Builds the five keys of a kind that reaches all entrances, such as UpdateProgressTime301 to
    // UpdateProgressTime305.
    auto with = [&](const std::string& stem) {
        std::vector<std::string> out;
        for (const auto& e : entrances) out.push_back(stem + e);
        return out;
    };
    EXPECT_EQ(ItemRecruitUI::KeysOf(1), std::vector<std::string>{"UpdateNPCSpeed"});
    EXPECT_EQ(ItemRecruitUI::KeysOf(4), std::vector<std::string>{"UpdateNPCSpeed"});
    EXPECT_EQ(ItemRecruitUI::KeysOf(2), std::vector<std::string>{"UpdateProgressTime11"});
    EXPECT_EQ(ItemRecruitUI::KeysOf(3), with("UpdateProgressTime"));
    EXPECT_EQ(ItemRecruitUI::KeysOf(5), std::vector<std::string>{"UpdateTempWorkerCount"});
    EXPECT_EQ(ItemRecruitUI::KeysOf(6), with("DoseProgressImmediately"));
    EXPECT_EQ(ItemRecruitUI::KeysOf(7), std::vector<std::string>{"DoseProgressImmediately11"});
}

TEST_F(RecruitScreen, FourDifferentCardsNeverTheRowOfARunningBoost) {
    RecruitDomain running;
    running.idK = 1;
    running.itemType = RecruitItemTypeEnum::Move;
    // Saved before the screen opens, so that the very first draw already has to leave row 1 out.
    domain->recruitDict[RecruitItemTypeEnum::Move] = running;
    Canvas_recruitUI& s = OpenRecruit();
    for (int i = 0; i < 60; ++i) {
        std::set<int> ids;
        for (ItemRecruitUI* c : Cards()) ids.insert(c->dataC->ID);
        // The set drops repeated rows, so a size of 4 means four different cards. The check is
        // repeated over 60 draws because each one is random.
        ASSERT_EQ(ids.size(), 4u);
        EXPECT_FALSE(ids.contains(1));
        s.FreshItems();
    }
}

TEST_F(RecruitScreen, BuyingSavesTheBoostTellsTheBusAndStartsItsIcon) {
    OpenRecruit();
    // The card costs 10, so 25 would pay for two; the 15 left below show that the second press was
    // refused.
    domain->currency.diamond = 25;
    ItemRecruitUI& card = CardOf(5);  // a work-speed boost: 0.2 for 120 s
    (*domain->shopDict)[1] = ItemShopDomain{1, 0.5f, "招聘加成"};  // the shop's recruit factor
    std::vector<std::string> heard;
    // Registered before the press, because the message is sent while the purchase is handled.
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        "UpdateProgressTime11", Oxbow::OxDelegate<const std::string&>(hub, [&heard](const std::string&) { heard.push_back("11"); }),
        Oxbow::DelegeteType::MULTIPLE);
    Press(card.btnBuyDiamond);
    Press(card.btnBuyDiamond);  // a card sells once
    EXPECT_EQ(Diamonds(), 15);
    EXPECT_EQ(heard, std::vector<std::string>{"11"});
    const RecruitDomain& saved = domain->recruitDict.at(RecruitItemTypeEnum::JiaGong);
    EXPECT_EQ(saved.idK, 5);
    EXPECT_FLOAT_EQ(saved.effectVal, card.dataC->effectVal) << "the row's fraction is kept";
    // For this kind the shop factor lengthens the time only: 120 s × 1.5 gives 180 s, while the
    // effect stays at 0.2.
    EXPECT_EQ(saved.timeCD, static_cast<int>(1.5f * static_cast<float>(card.dataC->effectTime)));
    EXPECT_EQ(saved.pic, card.dataC->pic + "-yanse");
    EXPECT_FALSE(card.canBuyBtnObj->activeSelf());
    EXPECT_TRUE(card.buyDoneBtnObj->activeSelf());
    // 2 is the kind of this boost, the same one for which KeysOf gives the key heard above.
    ItemFlowIconUI* icon = Canvas_FlowIcon::InstanceK->GetAvailableIcon(2);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->cDTime, saved.timeCD);
}

TEST_F(RecruitScreen, ATemporaryWorkerBoostIsAWholeNumberAndANewBoostReplacesTheOld) {
    OpenRecruit();
    (*domain->shopDict)[1] = ItemShopDomain{1, 0.5f, "招聘加成"};
    domain->currency.diamond = 100;
    ItemRecruitUI& worker = CardOf(18);
    Press(worker.btnBuyDiamond);
    const RecruitDomain& w = domain->recruitDict.at(RecruitItemTypeEnum::TmpWorker);
    // Here the factor raises the effect and not the time, and the fraction is cut off: a row value
    // of 3 would give 4.5 and be saved as 4.
    EXPECT_EQ(w.effectVal, std::trunc(worker.dataC->effectVal * 1.5f));
    EXPECT_EQ(w.timeCD, worker.dataC->effectTime) << "a worker's time is not scaled";

    ItemRecruitUI& first = CardOf(2);
    Press(first.btnBuyDiamond);
    // This redraw replaces the earlier cards, so first is not touched after it.
    ItemRecruitUI& second = CardOf(3);
    Press(second.btnBuyDiamond);
    const RecruitDomain& move = domain->recruitDict.at(RecruitItemTypeEnum::Move);
    // Both rows are of type Move and share one entry, so row 3 overwrites row 2 and its time
    // starts fresh instead of being added.
    EXPECT_EQ(move.idK, 3);
    EXPECT_EQ(move.timeCD, static_cast<int>(1.5f * static_cast<float>(second.dataC->effectTime)));
}

TEST_F(RecruitScreen, RefreshForDiamondsOrAVideoWhenTheyAreShort) {
    Canvas_recruitUI& s = OpenRecruit();
    // A refresh costs 20 diamonds: with 19 the video button takes the place of the paid one, with
    // 20 the paid one returns.
    domain->currency.diamond = 19;
    Step();
    EXPECT_FALSE(s.btnFresh->gameObject()->activeSelf());
    EXPECT_TRUE(s.btnad->gameObject()->activeSelf());
    domain->currency.diamond = 20;
    Step();
    EXPECT_TRUE(s.btnFresh->gameObject()->activeSelf());
    EXPECT_FALSE(s.btnad->gameObject()->activeSelf());
    Press(s.btnFresh);
    EXPECT_EQ(Diamonds(), 0);
    // The balance is now 0, and the frame update has to swap the buttons before the video button
    // can be pressed.
    Step();
    std::set<int> before;
    for (ItemRecruitUI* c : Cards()) before.insert(c->dataC->ID);
    Press(s.btnad);
    EXPECT_EQ(Positions(), std::vector<std::string>{"boost_manager"});
    Video(false);
    std::set<int> after;
    for (ItemRecruitUI* c : Cards()) after.insert(c->dataC->ID);
    EXPECT_EQ(before, after) << "a failed video redraws nothing";
    Press(s.btnad);
    Video(true);
    EXPECT_EQ(Reports(), (std::vector<AdReport>{{299, 2, 0, 0}, {299, 1, 0, 1}}));
}

TEST_F(RecruitScreen, ACardsVideoBuysItAndReportsItsPlace) {
    OpenRecruit();
    ItemRecruitUI& card = CardOf(13);
    Press(card.btnBuyAD);
    EXPECT_FALSE(card.btnBuyAD->interactable) << "grey at once";
    Video(true);
    EXPECT_EQ(domain->recruitDict.at(RecruitItemTypeEnum::Sale).idK, 13);
    // The first field differs from the 299 that a refresh reports, which keeps the two kinds of
    // video apart.
    EXPECT_EQ(Reports(), (std::vector<AdReport>{{213, 1, 0, 1}}));
    EXPECT_EQ(Positions(), std::vector<std::string>{"boost_manager_item"});
}

TEST_F(RecruitScreen, AdFreeCardsAndRefreshesPayAtOnce) {
    GrantAdFree(2, 4.0f);
    Canvas_recruitUI& s = OpenRecruit();
    Step();
    EXPECT_TRUE(s.btnad->gameObject()->activeSelf()) << "ad-free: the free refresh replaces the paid one";
    EXPECT_FLOAT_EQ(s.intervalTime, 4.0f);
    ItemRecruitUI& card = *Cards().front();
    // The card's button is set in its frame update, so a frame passes before the free purchase.
    Step();
    Press(card.btnBuyAD);
    EXPECT_EQ(domain->recruitDict.size(), 1u);
    // Marks the present cards by name. Comparing row numbers would not do, since a redraw may pick
    // the same rows again.
    for (ItemRecruitUI* c : Cards()) c->gameObject()->name = "old";
    Press(s.btnad);
    Step();
    for (ItemRecruitUI* c : Cards()) EXPECT_NE(c->gameObject()->name, "old") << "redrawn";
    EXPECT_EQ(Shows(), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(RecruitScreen, ATableTooSmallGivesFewerCardsAndALogLine) {
    auto small = std::make_shared<Table>(*OxTable::Instance().GameTable);
    small->RecuitData.clear();
    for (int id : {1, 2}) {  // tiers 5 and 4 only
        // Copies the row, so the small table shares no row objects with the full one.
        auto row = std::make_shared<RecuitData>(*OxTable::Instance().GameTable->RecuitDataByID.at(id));
        small->RecuitData.push_back(row);
    }
    // The lookup indexes were copied from the full table and have to be rebuilt for the two rows
    // left.
    small->BuildIndexes();
    OxTable::Instance().GameTable = small;
    // The configuration is read again, so that the draw uses the small table.
    ConfigManager::Instance().Init();
    gh::LogCapture log;
    OpenRecruit();
    // Two rows allow at most two different cards, so the draw has to give up on the other places
    // instead of trying for ever.
    EXPECT_EQ(Cards().size(), 2u);
    EXPECT_TRUE(log.Contains("no further card could be drawn"));
    EXPECT_TRUE(log.Contains("has no row of tier"));
}

}  // namespace
}  // namespace ui_test
