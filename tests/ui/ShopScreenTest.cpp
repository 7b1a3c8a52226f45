// The shop on its own canvas with the first map's shop rows: which rows are listed, prices and
// the maximum, each way of buying, the station told, and the station found in any language.
#include <gtest/gtest.h>

#include "src/data/OxLocalization.h"
#include "src/framework/OxMessageT.h"
#include "src/ui/ads/Canvas_shopUI.h"
#include "src/ui/ads/ItemShopUI.h"
#include "tests/ui/AdScreensFixture.h"

namespace ui_test {
namespace {

// Writes down the key of each message it hears and drops the text, since these tests ask only
// which station was told and how often.
class BusNotes : public gh::Component {
public:
    std::vector<std::string> seen;
    void Listen(const std::string& key) {
        Oxbow::OxMessageT::Instance().RegisterEvent_M(
            key, Oxbow::OxDelegate<const std::string&>(this, [this, key](const std::string&) { seen.push_back(key); }),
            Oxbow::DelegeteType::MULTIPLE);
    }
    static void Describe(gh::TypeBuilder<BusNotes>&) {}
};

// The tests open the shop over the save from AdScreens, change diamonds or stations by hand and
// press a row's buttons. A purchase is judged from three sides: the level and diamonds in the
// save, the texts of the row, and the keys that BusNotes has heard.
class ShopScreen : public AdScreens {
protected:
    void SetUp() override {
        registry.Register<BusNotes>("BusNotes");
        AdScreens::SetUp();
        bus = gh::SceneObject::Create("Bus")->AddComponent<BusNotes>();
        // The range begins at -1 because a row without a station puts that number into its key.
        for (int s = -1; s <= 9; ++s) bus->Listen("UpdateProgressTime" + std::to_string(s));
    }
    void TearDown() override {
        // The language sits in a singleton that outlives the fixture; without this, the English
        // set by one test would carry over into the next.
        Oxbow::OxLocalization::Instance().SetLocalType(LocalTypeEnum::CHINESE);
        AdScreens::TearDown();
    }
    void Build(int station) { domain->upgradeDict.emplace(station, ItemUpgradeUIDomain::NewStation("", station)); }
    std::vector<int> Listed() {
        std::vector<int> ids;
        for (ItemShopUI* r : Canvas_shopUI::InstanceK->gameObject()->GetComponentsInChildren<ItemShopUI>())
            ids.push_back(r->dataC->ID);
        return ids;
    }
    // Rows are looked up afresh at each call, as the list can grow while the shop is open. An id
    // that is not listed throws, which ends the test and names the id.
    ItemShopUI& Row(int id) {
        for (ItemShopUI* r : Canvas_shopUI::InstanceK->gameObject()->GetComponentsInChildren<ItemShopUI>())
            if (r->dataC->ID == id) return *r;
        throw std::runtime_error("no row " + std::to_string(id));
    }
    float Level(int id) { return domain->shopDict->at(id).lv; }
    BusNotes* bus = nullptr;
};

TEST_F(ShopScreen, RowsOneToThreeAlwaysAndAStationsRowsOnceItIsBuilt) {
    domain->upgradeDict.clear();
    Open(CanvasTypeK::SHOP);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(domain->shopDict->at(1).piPei, "招聘加成") << "a record is made for every listed row";
    Build(2);  // the build screen builds the tyre station while the shop is open
    Step();
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 6, 7}));
}

TEST_F(ShopScreen, TheStationIsFoundInTheChineseTextsWhateverTheLanguage) {
    Oxbow::OxLocalization::Instance().SetLocalType(LocalTypeEnum::ENGLISH);
    domain->upgradeDict.clear();
    Build(2);
    Open(CanvasTypeK::SHOP);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 6, 7}));
    EXPECT_EQ(Row(6).txtTitle->text(), Oxbow::OxLocalization::Instance().GetRightLanguage(LocalEnum::ShopConfigItemTitle6));
    domain->currency.diamond = 1000;
    Step();
    Press(Row(6).btnBuyDiamond);
    // Row 6 belongs to station 2, so this key shows that the station was found although the row's
    // title is English.
    EXPECT_EQ(bus->seen, std::vector<std::string>{"UpdateProgressTime2"});
}

TEST_F(ShopScreen, PricesRiseWithTheLevelAndMaxShowsOnlyAboveTheMaximum) {
    domain->currency.diamond = 100000;
    Open(CanvasTypeK::SHOP);
    ItemShopUI& row = Row(1);  // step 0.1, maximum 1
    std::vector<std::string> prices;
    for (int i = 0; i < 10; ++i) {
        prices.push_back(row.txtCost->text());
        // Checked before each press: even ahead of the tenth, with nine steps made, the maximum is
        // not yet passed.
        EXPECT_TRUE(row.maxHideObj->activeSelf()) << i;
        Press(row.btnBuyDiamond);
    }
    EXPECT_EQ(prices, (std::vector<std::string>{"100", "110", "120", "130", "140", "150", "160", "170", "180", "200"}));
    EXPECT_EQ(row.txtCost->text(), "210");
    EXPECT_GT(Level(1), 1.0f) << "ten float steps of 0.1 pass 1";
    Step();
    EXPECT_FALSE(row.maxHideObj->activeSelf());
    EXPECT_TRUE(row.btnMAX->activeSelf());
    // The ten prices above add up to 1460: 100 to 180 make 1260, and the tenth is 200.
    EXPECT_EQ(Diamonds(), 100000 - 1460);
    // The level lies slightly above 1 by now, yet the text gives it as a whole 100%.
    EXPECT_EQ(row.txtDes2->text(), "100%");
    EXPECT_EQ(bus->seen.size(), 10u);
    EXPECT_EQ(bus->seen.front(), "UpdateProgressTime-1") << "a row of no station tells no station";
}

TEST_F(ShopScreen, ShortDiamondsBuyNothing) {
    domain->currency.diamond = 99;
    Open(CanvasTypeK::SHOP);
    ItemShopUI& row = Row(2);
    EXPECT_FALSE(row.btnBuyDiamond->interactable);
    // The handler is called directly, past the dead button, so the purchase itself has to check
    // the diamonds.
    row.Btn_DiamondBuy_Click();
    EXPECT_EQ(Level(2), 0.0f);
    EXPECT_EQ(Diamonds(), 99);
}

TEST_F(ShopScreen, AVideoBuysOneStepAndReportsItsPlace) {
    Open(CanvasTypeK::SHOP);
    ItemShopUI& row = Row(3);
    Press(row.btnBuyWatch);
    Press(Row(2).btnBuyWatch);  // another row's video waits for this one
    EXPECT_EQ(Positions(), std::vector<std::string>{"boost_shopbuff"});
    Video(true);
    EXPECT_FLOAT_EQ(Level(3), 0.1f);
    EXPECT_FLOAT_EQ(Level(2), 0.0f);
    Press(row.btnBuyWatch);
    Video(false);
    EXPECT_FLOAT_EQ(Level(3), 0.1f);
    // The two reports differ in their last figure, 1 after Video(true) and 0 after Video(false);
    // only the first video raised the level.
    EXPECT_EQ(Reports(), (std::vector<AdReport>{{103, 1, 0, 1}, {103, 2, 0, 0}}));
}

}  // namespace
}  // namespace ui_test
