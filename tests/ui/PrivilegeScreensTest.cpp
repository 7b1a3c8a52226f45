// The privilege screen and its countdown icons on the game's canvases: what each grant shows and
// pays, coins for another map once, unlimited coins twice, and the icons of ad-free grants.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/framework/OxNumber.h"
#include "src/ui/ads/Canvas_PrivilegeCDUI.h"
#include "src/ui/ads/Canvas_PrivilegeUI.h"
#include "src/ui/ads/ItemPrivilegeIconUI.h"
#include "src/ui/screens/Canvas_TopUI.h"
#include "tests/ui/AdScreensFixture.h"

namespace ui_test {
namespace {

// Walks redeemed grants through the privilege screen and checks what reaches the balances, the
// flags and the countdown icons. Redeem() fills the redeem client first, registers the grant and
// then shows the screen, which takes its texts from that data; Collect() presses the button that
// pays and closes. Grants for the current map change its own record, while those for another map
// go to the record kept for that map. Ad-free grants also start icons from a shared pool, and
// these clear the flags when they run out.
class PrivilegeScreens : public AdScreens {
protected:
    void SetUp() override {
        AdScreens::SetUp();
        for (const char* canvas : {"ui/canvas/Canvas_PrivilegeCD", "ui/canvas/Canvas_TopUI"})
            gh::Object::Instantiate(*resources.Get<gh::SceneObject>(canvas))->SetActive(true);
        // The two canvases need a frame to start before their instances are read.
        Step();
        pool = Canvas_PrivilegeCDUI::InstanceK;
        ASSERT_NE(pool, nullptr);
    }
    // A redeemed grant, as the settings screen hands it over, and the screen shown.
    Canvas_PrivilegeUI& Redeem(int type, const std::string& num, int sceneId = 0, const std::string& validTime = "0",
                               const std::string& moudle = "") {
        PrivilegeData d;
        // A running number gives each grant in a test a code of its own.
        d.code = "CODE-" + std::to_string(++codes);
        d.type = type;
        d.num = num;
        d.sceneId = sceneId;
        d.validTime = validTime;
        d.moudle = moudle;
        redeem->privilegeDataBig4.busCode = 0;
        redeem->resStr = "兑换成功！";
        redeem->privilegeData3 = d;
        redeem->SetPrivilege(redeem->privilegeData3);
        EXPECT_TRUE(ui->Show(CanvasTypeK::Canvas_Privilege));
        StepSeconds(0.5f);
        return *Canvas(CanvasTypeK::Canvas_Privilege)->GetComponent<Canvas_PrivilegeUI>();
    }
    void Collect(Canvas_PrivilegeUI& s) {
        Press(s.btnGet);
        StepSeconds(0.5f);
    }
    // Pooled icons exist even when idle, so an icon counts as running only if it is both active
    // and counting down.
    std::vector<ItemPrivilegeIconUI*> Running() {
        std::vector<ItemPrivilegeIconUI*> out;
        for (auto& i : pool->iconList)
            if (i->gameObject()->activeSelf() && i->canCD) out.push_back(i.Get());
        return out;
    }
    Canvas_PrivilegeCDUI* pool = nullptr;
    int codes = 0;
};

TEST_F(PrivilegeScreens, EachGrantShowsWhatItGives) {
    struct Case {
        int type;
        std::string num, validTime, moudle, des1, des2;
    };
    // Type 3 changes its second line with moudle: empty covers all modes, while "2" limits the
    // text to the staff market.
    const Case cases[] = {
        {1, "25000", "0", "", "赠送金币+" + Oxbow::OxNumber::serializeNumber(gh::BigInt(25000)), "快快收下吧!"},
        {2, "150", "0", "", "赠送钻石+150", "真是好运的家伙!羡慕"},
        {3, "0", "7200", "", "赠送免广告特权", "(时效" + Oxbow::OxNumber::GetTimeFormat(7200) + "，浪起来！！！)"},
        {3, "0", "600", "2", "赠送免广告特权", "(时效" + Oxbow::OxNumber::GetTimeFormat(600) + "，仅限招聘市场)"},
        {4, "0", "90", "", "赠送无限金币特权", "(时效" + Oxbow::OxNumber::GetTimeFormat(90) + "，快去嗨吧!)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.des2);
        Canvas_PrivilegeUI& s = Redeem(c.type, c.num, 0, c.validTime, c.moudle);
        EXPECT_EQ(s.txtdes1->text(), c.des1);
        EXPECT_EQ(s.txtdes2->text(), c.des2);
        EXPECT_EQ(s.txtdes4->text(), "兑换成功！");
        ui->Hide(CanvasTypeK::Canvas_Privilege, true, 0.4f);
        StepSeconds(0.5f);
        // Drops the ad-free and unlimited grants, so none of them is still in force when the next
        // case is redeemed.
        redeem->privilegeDict.clear();
    }
}

TEST_F(PrivilegeScreens, CoinsAndDiamondsArePaidOnCollectOnce) {
    Canvas_PrivilegeUI& s = Redeem(2, "150");
    Collect(s);
    // The screen has already closed; a second payment would show as 300 diamonds.
    Press(s.btnGet);
    EXPECT_EQ(Diamonds(), 150);
    EXPECT_FALSE(ui->IsShown(CanvasTypeK::Canvas_Privilege));
    // Map 0 and map 1 both pay into the current balance, in contrast to map 2 in the next test.
    for (int sceneId : {0, 1}) {
        domain->currency.money = "0";
        Collect(Redeem(1, "25000", sceneId));
        EXPECT_EQ(Coins(), "25000") << "map " << sceneId;
    }
}

TEST_F(PrivilegeScreens, AnotherMapsCoinsGoToItsRecordOnceAtTheFirstFill) {
    all->sceneDomainDict[2].currency.money = "1000";
    Canvas_PrivilegeUI& s = Redeem(1, "500", 2);
    s.UpdateUI();  // filled again (another show of the screen)
    // The coins are added when the screen is filled, before anything is collected: 1000 + 500. A
    // second fill must not make it 2000.
    EXPECT_EQ(all->sceneDomainDict[2].currency.money, "1500");
    Collect(s);
    EXPECT_EQ(Coins(), "0") << "nothing for the current map";
    EXPECT_EQ(all->sceneDomainDict[2].currency.money, "1500");
}

TEST_F(PrivilegeScreens, UnlimitedCoinsKeepTheRealBalanceAcrossTwoCollects) {
    domain->currency.money = "777";
    Collect(Redeem(4, "0", 0, "90"));
    EXPECT_EQ(Coins(), "9000000000000000000");
    // The real balance is put aside here while the huge amount stands in money.
    EXPECT_EQ(domain->currency.infinityMoney, "777");
    EXPECT_TRUE(domain->privilegeData.infinityCoin);
    EXPECT_EQ(Canvas_TopUI::InstanceK->allsec, 90);
    // The balance now holds the huge amount; copying it aside again would lose the 777 for good.
    Collect(Redeem(4, "0", 1, "120"));
    EXPECT_EQ(domain->currency.infinityMoney, "777") << "the put-aside balance is kept";
    // The new grant's time replaces the 90 seconds and is not added to them, which would give 210.
    EXPECT_EQ(Canvas_TopUI::InstanceK->allsec, 120);
    Collect(Redeem(4, "0", 2, "60"));  // for the other map: its record
    EXPECT_TRUE(all->sceneDomainDict[2].privilegeData.infinityCoin);
}

TEST_F(PrivilegeScreens, AnAllModesGrantStartsFourIconsThatEndEverythingOnce) {
    Collect(Redeem(3, "0", 0, "7200"));
    std::vector<ItemPrivilegeIconUI*> icons = Running();
    ASSERT_EQ(icons.size(), 4u);
    std::vector<PrivilegeType> kinds;
    for (ItemPrivilegeIconUI* i : icons) {
        kinds.push_back(i->showType);
        EXPECT_EQ(i->cDTime, 7200);
        EXPECT_FLOAT_EQ(i->slider3->value(), 1.0f);
    }
    EXPECT_EQ(kinds, (std::vector<PrivilegeType>{PrivilegeType::ADShop, PrivilegeType::ADRecruit,
                                                  PrivilegeType::ADDouble, PrivilegeType::ADPop}));
    // Held by reference, so the check after the countdown reads the flags as they are then.
    const PrivilegeDomain& flags = domain->privilegeData;
    EXPECT_TRUE(flags.removeAdShop && flags.removeAdRecruit && flags.removeAdDuoble && flags.removeAdPopup);
    // A grant for all modes is stored once under key 0, not under each mode.
    ASSERT_TRUE(redeem->privilegeDict.contains(0));
    // Shortens all four countdowns to one second, so they run out together within the 1.1 seconds
    // stepped below.
    for (ItemPrivilegeIconUI* i : icons) i->cDTime = 1;
    StepSeconds(1.1f);
    EXPECT_TRUE(Running().empty());
    EXPECT_FALSE(flags.removeAdShop || flags.removeAdRecruit || flags.removeAdDuoble || flags.removeAdPopup);
    EXPECT_TRUE(redeem->privilegeDict.empty());
}

TEST_F(PrivilegeScreens, AnIconServesItsFirstModeAndAFullPoolIsLogged) {
    Collect(Redeem(3, "0", 0, "1800", "3"));
    ASSERT_EQ(Running().size(), 1u);
    ItemPrivilegeIconUI& icon = *Running().front();
    // 1800 seconds fill half the bar, while 7200 seconds filled it completely above, so the bar
    // does not measure a share of the grant's own length.
    EXPECT_FLOAT_EQ(icon.slider3->value(), 0.5f);
    EXPECT_EQ(icon.txtCD->text(), Oxbow::OxNumber::GetTimeFormatDayEng(1800));
    EXPECT_EQ(pool->GetAvailableIcon(3), &icon);
    // Asking also claims an icon for the mode. With mode 3 already running, these three calls use
    // up the four icons, so the request for mode 10 below finds none.
    for (int mode : {1, 2, 4}) EXPECT_NE(pool->GetAvailableIcon(mode), &icon);
    gh::LogCapture log;
    EXPECT_EQ(pool->GetAvailableIcon(10), nullptr);
    EXPECT_TRUE(log.Contains("no free countdown icon"));
}

TEST_F(PrivilegeScreens, TheRedeemClientsCountdownsReachTheIcons) {
    PrivilegeData d;
    d.code = "REMAIN";
    d.type = 3;
    d.moudle = "1";
    d.validTime = "300";
    redeem->SetPrivilege(d);
    // Starts the icon straight from the redeem client, without the privilege screen being shown.
    redeem->SetCDUI(d);
    ASSERT_EQ(Running().size(), 1u);
    EXPECT_EQ(Running().front()->cDTime, 300);
    redeem->DisableAllPrivilege();  // the server reports none
    Step();
    EXPECT_TRUE(Running().empty());
}

}  // namespace
}  // namespace ui_test
