// Tappable items: the balloon's rest between taps, the offer items' request and which screen
// their answer opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/data/ConfigManager.h"
#include "src/framework/OxMessageT.h"
#include "src/services/ClickItemManager.h"
#include "src/services/PostDataAd.h"
#include "src/services/ServicesTypes.h"
#include "src/state/GlobalData.h"
#include "src/state/HubLinks.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

class RecordingScreens : public HubScreens {
public:
    std::vector<CanvasTypeK> shown;
    void Show(CanvasTypeK id) override { shown.push_back(id); }
    void CloseAllPanel() override {}
    void ShowOrHideAd1(bool) override {}
    void ShowOrHideAd2(bool) override {}
    void ShowOrHideAD3(bool) override {}
    bool UpdateOfflinePanel() override { return false; }
    bool ShowBoostIcon(RecruitItemTypeEnum, std::int32_t, const std::string&) override { return false; }
    void EnableGuid() override {}
    void StartGuid() override {}
    void StopGuid() override {}
    void TellPlayer(const std::string&) override {}
};

class PopupScreen : public gh::Component, public PopupOfferScreen {
public:
    std::vector<std::string> keys;
    void InitInfo(const std::string& key) override { keys.push_back(key); }
};

class ClickItemManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        RegisterServicesTypes(registry);
        HubLinks::SetScreens(screens);
        scenes->sceneDomainDict.emplace(1, GameDataDomain{});
        record = std::make_shared<GameDataDomain>();
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetDomainData(scenes, record);
        popup = gh::SceneObject::Create("Canvas_popup")->AddComponent<PopupScreen>();
        ConfigManager::Instance().ad1Num = ConfigManager::Instance().ad2Num =
            ConfigManager::Instance().ad3Num = 0.0;
    }
    void TearDown() override { HubLinks::SetScreens(nullptr); }
    ClickItemManager* Item(ADJumpType type) {
        auto* item = gh::SceneObject::Create("Sky")->AddComponent<ClickItemManager>();
        item->adType = type;
        return item;
    }
    void Answer(double value) {
        web->AnswerPost(
            std::string(PostDataAdReward::kPath),
            gh::FakeWebClient::Reply(200, R"({"busCode":0,"data":{"value":)" + std::to_string(value) + "}}"));
    }

    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::shared_ptr<SaveSceneDomain> scenes = std::make_shared<SaveSceneDomain>();
    std::shared_ptr<GameDataDomain> record;
    GlobalData* hub = nullptr;
    PopupScreen* popup = nullptr;
};

TEST_F(ClickItemManagerTest, BalloonTapsWithinItsRestSendOneMessage) {
    auto* balloon = Item(ADJumpType::AD1);
    int sent = 0;
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        "ClickBalloon", Oxbow::OxMessageT::MessageDelegate(balloon, [&sent](const std::string&) { ++sent; }),
        Oxbow::DelegeteType::SINGULAR);
    balloon->ClickBalloon();
    StepSeconds(0.1f);
    balloon->ClickBalloon();
    StepSeconds(0.15f);
    balloon->ClickBalloon();
    EXPECT_EQ(sent, 1);
    StepSeconds(0.3f);  // 0.55 s after the first
    balloon->ClickBalloon();
    EXPECT_EQ(sent, 2);
}

TEST_F(ClickItemManagerTest, TheDiamondOfferAsksItsValueThenOpensTheOfferScreen) {
    auto* item = Item(ADJumpType::AD1);
    Answer(118);
    item->ShowPanel();
    item->ShowPanel();  // a second tap before the answer
    item->ShowPanel();
    EXPECT_EQ(web->RequestsTo(std::string(PostDataAdReward::kPath)).size(), 1u);
    EXPECT_EQ(LastBody(std::string(PostDataAdReward::kPath))["paramList"][0]["key"], "diamond");
    StepSeconds(0.1f);
    EXPECT_DOUBLE_EQ(ConfigManager::Instance().ad1Num, 118.0);
    EXPECT_EQ(hub->popupKey, "ad1");
    EXPECT_EQ(popup->keys, std::vector<std::string>{"ad1"});
    EXPECT_EQ(screens->shown, std::vector<CanvasTypeK>{CanvasTypeK::POPUP});
    item->ShowPanel();
    EXPECT_EQ(web->RequestsTo(std::string(PostDataAdReward::kPath)).size(), 2u)
        << "answered: the next tap asks again";
}

TEST_F(ClickItemManagerTest, ACoinOfferOpensDirectlyWhileDoubleIncomeRuns) {
    hub->canShowSisterad = true;
    hub->canADdouble = true;
    Answer(5000);
    Item(ADJumpType::AD2)->ShowPanel();
    StepSeconds(0.1f);
    EXPECT_DOUBLE_EQ(ConfigManager::Instance().ad2Num, 5000.0);
    EXPECT_EQ(screens->shown, std::vector<CanvasTypeK>{CanvasTypeK::POPUP});
    EXPECT_EQ(popup->keys, std::vector<std::string>{"ad2"});
}

TEST_F(ClickItemManagerTest, ACoinOfferGivesWayToTheDoubleIncomeOfferWhenThatMayComeFirst) {
    hub->canShowSisterad = true;
    hub->canADdouble = false;
    Answer(7000);
    auto* item = Item(ADJumpType::AD3);
    item->ShowPanel();
    EXPECT_EQ(LastBody(std::string(PostDataAdReward::kPath))["paramList"][0]["key"], "profitPerSecond");
    StepSeconds(0.1f);
    EXPECT_EQ(screens->shown, std::vector<CanvasTypeK>{CanvasTypeK::Canvas_popupSis});
    EXPECT_EQ(hub->WannaShowPopType, PopupEnum::ad3);
    EXPECT_EQ(hub->popupKey, "ad3");
    EXPECT_TRUE(popup->keys.empty());

    record->noMoreShowSisDoubleAD = true;  // the player asked not to see it again
    screens->shown.clear();
    item->ShowPanel();
    StepSeconds(0.1f);
    EXPECT_EQ(screens->shown, std::vector<CanvasTypeK>{CanvasTypeK::POPUP});
}

TEST_F(ClickItemManagerTest, WithTheServerUnreachableTheOfferOpensWithNoValue) {
    Item(ADJumpType::AD1)->ShowPanel();
    StepSeconds(0.1f);
    EXPECT_DOUBLE_EQ(ConfigManager::Instance().ad1Num, -1.0);
    EXPECT_EQ(screens->shown, std::vector<CanvasTypeK>{CanvasTypeK::POPUP});
}

}  // namespace
}  // namespace services_test
