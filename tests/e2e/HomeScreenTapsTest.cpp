// A new game played by taps on the real content: the boot scene loads the first map, the top bar
// and the home screen are up, and the home screen's buttons open and close the build, task,
// settings and map screens; music off stays off, a redeemed code pays through the privilege screen,
// a claimed task pays with a burst that the figure waits for, the second map is bought and the
// first reached again for nothing, and the save then holds both maps' balances.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Anim.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "src/factory/burst/BoomAward.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxNumber.h"
#include "src/services/PrivilegeManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/SettingCanvasUI.h"
#include "src/ui/ShouYeCanvasUI.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/screens/Canvas_ChangeSceneUI.h"
#include "src/ui/screens/Canvas_TopUI.h"
#include "src/ui/screens/ItemTaskUI.h"
#include "src/ui/screens/itemCarUI.h"
#include "tests/e2e/GameByTaps.h"

namespace e2e_test {
namespace {

class HomeScreenTaps : public GameByTaps {};

TEST_F(HomeScreenTaps, ANewGameIsPlayedThroughItsScreensByTaps) {
    gh::LogCapture log;
    Boot();
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_EQ(ActiveScene(), "GameScene");
    FinishTutorial();
    StepSeconds(2.0f);
    GlobalData* hub = GlobalData::Instance;
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(ShouYeCanvasUI::Instance, nullptr);
    Canvas_TopUI* topBar = Canvas_TopUI::InstanceK;
    ASSERT_NE(topBar, nullptr);
    UIManagerK& ui = UIManagerK::Instance();

    // The top bar shows the new game's balances.
    EXPECT_EQ(topBar->txtCoin1.Get()->text(), Oxbow::OxNumber::serializeNumber(hub->GetMoney()));
    EXPECT_EQ(topBar->txtDiamond1.Get()->text(), std::to_string(hub->GetDiamond()));

    // Every screen of the home screen opens with its button and closes with its own.
    struct Screen {
        const char* button;
        CanvasTypeK type;
        const char* close;
    };
    for (const Screen s : {Screen{"BtnBuild", CanvasTypeK::BUILD, "Panel/BtnClose"},
                           Screen{"BtnTask", CanvasTypeK::TASK, "Panel/BtnClose"},
                           Screen{"BtnSetting", CanvasTypeK::SETTING, "Root/BtnClose"},
                           Screen{"BtnChangeScene", CanvasTypeK::CHANGESCENE, "Panel/BtnClose"}}) {
        SCOPED_TRACE(s.button);
        ASSERT_TRUE(TapOn(*ShouYeCanvasUI::Instance->gameObject(), s.button));
        StepSeconds(1.0f);
        EXPECT_TRUE(ui.IsShown(s.type));
        gh::SceneObject* canvas = Canvas(s.type);
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(TapOn(*canvas, s.close));
        StepSeconds(1.0f);
        EXPECT_FALSE(ui.IsShown(s.type));
        EXPECT_TRUE(ui.canvasQueue.empty());
    }

    // Music off stays off in the map's record and on the screen when it opens again.
    ASSERT_TRUE(TapOn(*ShouYeCanvasUI::Instance->gameObject(), "BtnSetting"));
    StepSeconds(1.0f);
    ASSERT_TRUE(TapOn(*Canvas(CanvasTypeK::SETTING), "Root/BtnMusic"));
    ASSERT_NE(SettingCanvasUI::Instance, nullptr);
    EXPECT_FALSE(SettingCanvasUI::Instance->musicOn);
    EXPECT_FALSE(hub->saveDomain->music.musicOn);
    ASSERT_TRUE(TapOn(*Canvas(CanvasTypeK::SETTING), "Root/BtnClose"));
    StepSeconds(1.0f);
    ASSERT_TRUE(TapOn(*ShouYeCanvasUI::Instance->gameObject(), "BtnSetting"));
    StepSeconds(1.0f);
    EXPECT_FALSE(SettingCanvasUI::Instance->musicOn);
    EXPECT_TRUE(SettingCanvasUI::Instance->btnImgMusicOff.Get()->gameObject()->activeSelf());

    // A code typed into the field and accepted by the server opens the privilege screen in place
    // of the settings; its button pays the 300 coins with a burst.
    web->AnswerPost(
        std::string(PrivilegeManager::kCheckPath),
        gh::FakeWebClient::Reply(
            200, R"({"busCode":0,"data":{"code":"X","type":1,"num":"300","validTime":"0","sceneId":1}})"));
    ASSERT_TRUE(TapOn(*Canvas(CanvasTypeK::SETTING), "Root/InputCode"));
    input.TypeText(" GH-2024 ");
    Step();
    ASSERT_TRUE(TapOn(*Canvas(CanvasTypeK::SETTING), "Root/BtnRedeem"));
    EXPECT_EQ(PrivilegeManager::InstanceK->code, "GH-2024");
    StepSeconds(1.0f);
    EXPECT_TRUE(SettingCanvasUI::Instance->canShowPrivilegePanel);
    EXPECT_FALSE(ui.IsShown(CanvasTypeK::SETTING));
    ASSERT_TRUE(ui.IsShown(CanvasTypeK::Canvas_Privilege));
    const gh::BigInt beforeGrant = hub->GetMoney();
    ASSERT_TRUE(TapOn(*Canvas(CanvasTypeK::Canvas_Privilege), "Panel/BtnGet"));
    EXPECT_EQ(hub->GetMoney(), beforeGrant + gh::BigInt(300));
    StepSeconds(2.0f);
    EXPECT_FALSE(ui.IsShown(CanvasTypeK::Canvas_Privilege));
    EXPECT_EQ(topBar->txtCoin1.Get()->text(), Oxbow::OxNumber::serializeNumber(hub->GetMoney()));

    // A finished task is claimed from its row: it pays, a burst flies, and the coin or diamond
    // figure holds its old value until the burst lands, then rolls to the balance.
    // (The first task asks for the chassis station at level 5; its upgrade screen opens from a tap
    // on the station in the world, so here the level is written into the station's record.)
    ASSERT_FALSE(hub->saveDomain->taskDict.empty());
    const TaskDomain& task = hub->saveDomain->taskDict.begin()->second;
    ASSERT_EQ(task.dataCID, 1);
    ASSERT_TRUE(hub->saveDomain->upgradeDict.contains(1));
    hub->saveDomain->upgradeDict.at(1).lvPart = 5;
    StepSeconds(1.0f);
    ASSERT_TRUE(task.isDone);
    const gh::BigInt coinsBefore = hub->GetMoney();
    const std::int32_t diamondsBefore = hub->GetDiamond();
    ASSERT_TRUE(TapOn(*ShouYeCanvasUI::Instance->gameObject(), "BtnTask"));
    StepSeconds(1.0f);
    ItemTaskUI* row = nullptr;
    for (ItemTaskUI* r : gh::Object::FindObjectsOfType<ItemTaskUI>())
        if (r->data1 && r->data1->ID == task.dataCID) row = r;
    ASSERT_NE(row, nullptr);
    const bool paysCoins = row->data1->MoneyType == 1;
    const std::string figureBefore = (paysCoins ? topBar->txtCoin1 : topBar->txtDiamond1).Get()->text();
    ASSERT_TRUE(TapOn(*row->gameObject(), "BtnGet"));
    EXPECT_TRUE(paysCoins ? hub->GetMoney() > coinsBefore : hub->GetDiamond() > diamondsBefore);
    EffectsManager* fx = EffectsManager::Instance;
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->rectBoomParent.Get());
    EXPECT_EQ(gh::Object::FindObjectsOfType<BoomAward>().size(), 1u);
    StepSeconds(0.9f);  // still flying
    EXPECT_EQ((paysCoins ? topBar->txtCoin1 : topBar->txtDiamond1).Get()->text(), figureBefore);
    StepSeconds(1.0f);  // landed and rolled
    EXPECT_TRUE(gh::Object::FindObjectsOfType<BoomAward>().empty());
    EXPECT_EQ(topBar->txtCoin1.Get()->text(), Oxbow::OxNumber::serializeNumber(hub->GetMoney()));
    EXPECT_EQ(topBar->txtDiamond1.Get()->text(), std::to_string(hub->GetDiamond()));
    ASSERT_TRUE(TapOn(*Canvas(CanvasTypeK::TASK), "Panel/BtnClose"));
    StepSeconds(1.0f);

    for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
}

TEST_F(HomeScreenTaps, TheSecondMapIsBoughtOnItsCardAndTheFirstIsReachedFree) {
    Boot();
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_EQ(ActiveScene(), "GameScene");
    FinishTutorial();
    StepSeconds(1.0f);
    GlobalData* hub = GlobalData::Instance;
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->IsBuyedScene(2));
    // The first map's tutorial is over (a map left before it ends starts again from nothing).
    hub->saveDomain->guidDomain.isOverGuid = true;

    // The map screen's card for map 2 (scrolled to with the arrow when out of view).
    auto card = [&](std::int32_t map) -> itemCarUI* {
        for (itemCarUI* c : gh::Object::FindObjectsOfType<itemCarUI>())
            if (c->dataC && c->dataC->ID == map) return c;
        return nullptr;
    };
    auto onScreen = [](gh::SceneObject& o) {
        const gh::Rect r = o.GetComponent<gh::RectTransform>()->screenRect();
        const float x = r.x + r.width / 2;
        return x > 0.0f && x < 1080.0f;
    };
    auto openMaps = [&] {
        ASSERT_TRUE(TapOn(*ShouYeCanvasUI::Instance->gameObject(), "BtnChangeScene"));
        StepSeconds(1.0f);
        ASSERT_TRUE(UIManagerK::Instance().IsShown(CanvasTypeK::CHANGESCENE));
    };
    auto tapCard = [&](std::int32_t map, const char* button) {
        itemCarUI* c = card(map);
        ASSERT_NE(c, nullptr);
        for (int i = 0; i < 3 && !onScreen(*c->gameObject()); ++i) {
            TapOn(*Canvas(CanvasTypeK::CHANGESCENE), map > 1 ? "Panel/BtnRight" : "Panel/BtnLeft");
            StepSeconds(0.6f);
        }
        ASSERT_TRUE(onScreen(*c->gameObject()));
        ASSERT_TRUE(TapOn(*c->gameObject(), button)) << button;
    };

    // Map 2 costs its price in coins: the player has saved up for it.
    openMaps();
    const std::optional<gh::BigInt> price = gh::BigInt::TryParse(card(2)->dataC->BuyCost);
    ASSERT_TRUE(price);
    hub->AddMoneyK(*price + gh::BigInt(1234));
    const std::int32_t diamonds = hub->GetDiamond();
    tapCard(2, "BtnBuy");
    EXPECT_EQ(hub->GetMoney(), gh::BigInt(20000 + 1234));
    ASSERT_TRUE(RunUntilLoaded());
    StepSeconds(1.0f);
    ASSERT_EQ(ActiveScene(), "india_new");
    hub = GlobalData::Instance;
    EXPECT_TRUE(hub->IsBuyedScene(2));
    // The diamonds follow the player (with the new map's starting ones); coins stay with their map.
    const std::int32_t starting = GameDataDomain{}.currency.diamond;
    EXPECT_EQ(hub->GetDiamond(), diamonds + starting);
    EXPECT_EQ(hub->GetMoney(), gh::BigInt::TryParse(GameDataDomain{}.currency.money).value_or(gh::BigInt()));
    ASSERT_NE(Canvas_TopUI::InstanceK, nullptr);

    // Back to map 1 for nothing; its coins are where they were left.
    openMaps();
    tapCard(1, "BtnGoto");
    ASSERT_TRUE(RunUntilLoaded());
    StepSeconds(1.0f);
    ASSERT_EQ(ActiveScene(), "GameScene");
    hub = GlobalData::Instance;
    EXPECT_EQ(hub->GetMoney(), gh::BigInt(20000 + 1234));
    EXPECT_EQ(hub->GetDiamond(), diamonds + starting);

    // Quitting writes both maps' balances, which the next start reads.
    gh::Object::Destroy(RecordManager::Instance->gameObject());
    RecordWriter::Shared().Wait();
    std::optional<SaveSceneDomain> saved = Store().Load<SaveSceneDomain>("ghvn", "qorv123");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sceneNum, 1);
    ASSERT_TRUE(saved->sceneDomainDict.contains(1) && saved->sceneDomainDict.contains(2));
    EXPECT_EQ(saved->sceneDomainDict.at(1).currency.money, "21234");
    EXPECT_EQ(saved->sceneDomainDict.at(2).currency.money, GameDataDomain{}.currency.money);
    EXPECT_EQ(saved->sceneDomainDict.at(1).currency.diamond + saved->sceneDomainDict.at(2).currency.diamond,
              diamonds + starting);
}

}  // namespace
}  // namespace e2e_test
