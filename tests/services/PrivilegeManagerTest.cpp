// Redeem codes and privileges: the places a grant covers, repeated and foreign grants, the
// free-video interval, the remaining-privileges question and its end, unlimited coins keeping the
// real balance, and the redeem's messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/services/PrivilegeManager.h"
#include "src/services/ServicesTypes.h"
#include "src/state/GlobalData.h"
#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

class Countdowns : public gh::Component, public PrivilegeCountdowns {
public:
    std::vector<std::string> calls;
    void SetInfinitySeconds(std::int32_t s) override { calls.push_back("coins " + std::to_string(s)); }
    void ShowPlaceCountdown(PrivilegeType p, std::int32_t s) override {
        calls.push_back(std::string(gh::EnumInfo<PrivilegeType>::Name(p)) + " " + std::to_string(s));
    }
    void EndAllPlaceCountdowns() override { calls.push_back("end all"); }
};

class SettingsScreen : public gh::Component, public RedeemCodeScreen {
public:
    std::vector<std::string> messages;
    int accepted = 0;
    void ShowErrorMsg(const std::string& m) override { messages.push_back(m); }
    void CanShowPrivilegePanel() override { ++accepted; }
};

PrivilegeData Grant(std::int32_t type, std::string moudle = "", std::string code = "C1",
                    std::int32_t sceneId = 0) {
    PrivilegeData d;
    d.code = std::move(code);
    d.type = type;
    d.moudle = std::move(moudle);
    d.sceneId = sceneId;
    d.num = "500";
    d.validTime = "3600";
    d.intervalTime = 300.0f;
    return d;
}

class PrivilegeManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        RegisterServicesTypes(registry);
        scenes->sceneNum = 1;
        scenes->sceneDomainDict.emplace(1, GameDataDomain{});
        record = std::shared_ptr<GameDataDomain>(scenes, &scenes->sceneDomainDict.at(1));
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetDomainData(scenes, record);
        countdowns = gh::SceneObject::Create("Canvas_TopUI")->AddComponent<Countdowns>();
        settings = gh::SceneObject::Create("Canvas_Setting")->AddComponent<SettingsScreen>();
        manager = gh::SceneObject::Create("PrivilegeManager")->AddComponent<PrivilegeManager>();
    }
    void Remaining(const std::string& listJson) {
        web->ClearScript();
        web->AnswerPost(
            std::string(PrivilegeManager::kInfoPath),
            gh::FakeWebClient::Reply(200, R"({"busCode":0,"busMsg":"","list":)" + listJson + "}"));
    }
    void Redeem(const std::string& reply) {
        web->ClearScript();
        web->AnswerPost(std::string(PrivilegeManager::kCheckPath), gh::FakeWebClient::Reply(200, reply));
        manager->SendGetPrivilegeRequest("GH-2024");
        StepSeconds(0.1f);
    }
    PrivilegeDomain& Flags() { return record->privilegeData; }

    std::shared_ptr<SaveSceneDomain> scenes = std::make_shared<SaveSceneDomain>();
    std::shared_ptr<GameDataDomain> record;
    GlobalData* hub = nullptr;
    Countdowns* countdowns = nullptr;
    SettingsScreen* settings = nullptr;
    PrivilegeManager* manager = nullptr;
};

TEST_F(PrivilegeManagerTest, TheGrantsPlacesSetTheirFlagsAndTheHighestIsTheKey) {
    struct Case {
        const char* moudle;
        bool shop, recruit, dbl, popup;
        std::int32_t key;
    };
    for (const Case& c :
         {Case{"1-3", true, false, true, false, 3}, Case{"2--x-4", false, true, false, true, 4},
          Case{"4-1", true, false, false, true, 4}, Case{"", true, true, true, true, 0},
          Case{"0", true, true, true, true, 0}}) {
        SCOPED_TRACE(c.moudle);
        Flags() = PrivilegeDomain{};
        manager->privilegeDict.clear();
        PrivilegeData g = Grant(3, c.moudle);
        manager->SetPrivilege(g);
        EXPECT_EQ(Flags().removeAdShop, c.shop);
        EXPECT_EQ(Flags().removeAdRecruit, c.recruit);
        EXPECT_EQ(Flags().removeAdDuoble, c.dbl);
        EXPECT_EQ(Flags().removeAdPopup, c.popup);
        ASSERT_EQ(manager->privilegeDict.size(), 1u);
        EXPECT_EQ(manager->privilegeDict.begin()->first, c.key);
        EXPECT_EQ(g.adFreeNum, c.key);
        EXPECT_EQ(g.adFreeAll, c.key == 0);
    }
}

TEST_F(PrivilegeManagerTest, AnAllPlacesGrantReplacesOnePlaceGrantsAndListsTheirCodesOnce) {
    PrivilegeData shop = Grant(3, "1", "SHOP");
    PrivilegeData dbl = Grant(3, "3", "DBL");
    manager->SetPrivilege(shop);
    manager->SetPrivilege(dbl);
    record->replaceDuiHuanMa = {"DBL"};
    PrivilegeData all = Grant(3, "", "ALL");
    manager->SetPrivilege(all);
    EXPECT_EQ(manager->privilegeDict.size(), 1u);
    EXPECT_TRUE(manager->privilegeDict.contains(0));
    EXPECT_EQ(record->replaceDuiHuanMa, (std::vector<std::string>{"DBL", "SHOP"}));
    manager->SetCDUI(all);
    EXPECT_EQ(countdowns->calls,
              (std::vector<std::string>{"ADShop 3600", "ADRecruit 3600", "ADDouble 3600", "ADPop 3600"}));
}

TEST_F(PrivilegeManagerTest, ASecondGrantForAHeldPlaceSetsTheFlagsButKeepsTheFirstRecord) {
    PrivilegeData first = Grant(3, "2", "FIRST");
    manager->SetPrivilege(first);
    Flags().removeAdRecruit = false;
    PrivilegeData second = Grant(3, "2", "SECOND");
    manager->SetPrivilege(second);
    EXPECT_TRUE(Flags().removeAdRecruit);
    EXPECT_EQ(manager->privilegeDict.at(2).code, "FIRST");
}

TEST_F(PrivilegeManagerTest, AGrantForAMapNotInTheSaveIsLoggedAndNotPutInForce) {
    gh::LogCapture log;
    PrivilegeData g = Grant(3, "1", "MAP2", 2);
    manager->SetPrivilege(g);
    EXPECT_TRUE(log.Has(gh::LogLevel::Error, "使用的是未解锁场景的兑换码"));
    EXPECT_TRUE(manager->privilegeDict.empty());
    EXPECT_FALSE(Flags().removeAdShop);
}

TEST_F(PrivilegeManagerTest, GrantsWithoutAUsableAmountOrTimeAreRefused) {
    for (const char* bad : {"-5", "1.5", "abc", "", " 7", "1e3"}) {
        SCOPED_TRACE(bad);
        PrivilegeData coins = Grant(1);
        coins.num = bad;
        manager->SetPrivilege(coins);
        PrivilegeData free = Grant(3, "1");
        free.validTime = bad;
        manager->SetPrivilege(free);
        manager->SetCDUI(free);
        EXPECT_TRUE(manager->privilegeDict.empty());
        EXPECT_FALSE(Flags().removeAdShop);
        EXPECT_TRUE(countdowns->calls.empty());
    }
}

TEST_F(PrivilegeManagerTest, TheFreeVideoIntervalOfAPlaceOrOfAllPlaces) {
    EXPECT_FLOAT_EQ(manager->GetFreeADInterval(2), -1.0f);
    PrivilegeData all = Grant(3, "");
    manager->SetPrivilege(all);
    EXPECT_FLOAT_EQ(manager->GetFreeADInterval(2), 300.0f);
    manager->privilegeDict.clear();
    PrivilegeData shop = Grant(3, "1");
    shop.intervalTime = 45.0f;
    manager->SetPrivilege(shop);
    EXPECT_FLOAT_EQ(manager->GetFreeADInterval(1), 45.0f);
    EXPECT_FLOAT_EQ(manager->GetFreeADInterval(3), -1.0f);
}

TEST_F(PrivilegeManagerTest, TheQuestionRepeatsEveryMinuteUntilAReplyListsNothing) {
    const std::string path(PrivilegeManager::kInfoPath);
    Remaining(R"([{"code":"A","type":3,"moudle":"1-3","validTime":"600","intervalTime":30}])");
    StepSeconds(0.1f);  // the first frame asks
    EXPECT_EQ(web->RequestsTo(path).size(), 1u);
    EXPECT_TRUE(Flags().removeAdShop);
    EXPECT_TRUE(Flags().removeAdDuoble);
    EXPECT_EQ(countdowns->calls, std::vector<std::string>{"ADDouble 600"});
    StepSeconds(60.0f);
    EXPECT_EQ(web->RequestsTo(path).size(), 2u);

    Remaining("[]");
    StepSeconds(60.0f);
    EXPECT_EQ(web->RequestsTo(path).size(), 3u);
    EXPECT_FALSE(Flags().removeAdShop);
    EXPECT_FALSE(Flags().removeAdDuoble);
    EXPECT_EQ(countdowns->calls.back(), "end all");
    StepSeconds(180.0f);
    EXPECT_EQ(web->RequestsTo(path).size(), 3u) << "no further question in this scene";
    gh::Json body = LastBody(path);
    EXPECT_EQ(body["pkg"], "Gearhaven");
    EXPECT_EQ(body["maxSceneId"], 1);
    EXPECT_EQ(body["deviceId"], "") << "device identifiers are not sent with codes";
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"pkg", "chn", "ver", "uid", "dev", "os", "deviceId", "imei",
                                              "androidId", "sceneId", "oaid", "sig", "code", "maxSceneId"}));
}

TEST_F(PrivilegeManagerTest, AMultiPlaceGrantEndsEveryPlaceItSet) {
    PrivilegeData g = Grant(3, "1-3");
    manager->SetPrivilege(g);
    manager->EndPrivilege(3);
    EXPECT_FALSE(Flags().removeAdShop);
    EXPECT_FALSE(Flags().removeAdDuoble);
    EXPECT_TRUE(manager->privilegeDict.empty());
}

TEST_F(PrivilegeManagerTest, UnlimitedCoinsKeepTheRealBalanceThroughRepeatedRepliesAndGiveItBack) {
    record->currency.money = "12345";
    const std::string list = R"([{"code":"INF","type":4,"validTime":"90"}])";
    // Collected on the privilege screen, then the server repeats it twice.
    PrivilegeManager::StartInfinityCoin(*record);
    Remaining(list);
    StepSeconds(0.1f);
    StepSeconds(60.0f);
    EXPECT_EQ(record->currency.money, "9000000000000000000");
    EXPECT_EQ(record->currency.infinityMoney, "12345");
    EXPECT_EQ(countdowns->calls.back(), "coins 90");
    manager->EndInfinityCoin(*record);
    EXPECT_EQ(record->currency.money, "12345");
    EXPECT_FALSE(record->privilegeData.infinityCoin);

    // A reply for a grant never collected here still keeps the real coins aside.
    record->currency.money = "777";
    PrivilegeData g = Grant(4);
    manager->SetPrivilege(g);
    manager->SetCDUI(g);
    EXPECT_EQ(record->currency.infinityMoney, "777");
    manager->EndInfinityCoin(*record);
    EXPECT_EQ(record->currency.money, "777");
}

TEST_F(PrivilegeManagerTest, RedeemMessages) {
    Remaining("[]");
    StepSeconds(0.1f);
    struct Case {
        const char* what;
        std::string reply;
        std::string message;
        int accepted;
    };
    scenes->sceneDomainDict.emplace(2, GameDataDomain{});
    const Case cases[] = {
        {"refused", R"({"busCode":3,"busMsg":"<color=#ff0000>已使用</color>"})",
         "＜color=#ff0000＞已使用＜/color＞", 0},
        {"this map", R"({"busCode":0,"data":{"code":"X","type":2,"num":"300","sceneId":0}})", "兑换成功！",
         1},
        {"map 2", R"({"busCode":0,"data":{"code":"X","type":1,"num":"300","sceneId":2}})",
         "兑换成功！但是注意：你使用的兑换码是场景2的，只适用场景 2", 1},
        {"bad amount", R"({"busCode":0,"data":{"code":"X","type":1,"num":"-300"}})", "兑换失败：兑换内容有误",
         0},
        {"empty", "", std::string(PrivilegeManager::kNoAnswer), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings->messages.clear();
        settings->accepted = 0;
        Redeem(c.reply);
        EXPECT_EQ(settings->messages, std::vector<std::string>{c.message});
        EXPECT_EQ(settings->accepted, c.accepted);
    }
    auto sent = web->RequestsTo(std::string(PrivilegeManager::kCheckPath));
    EXPECT_EQ(sent.back().timeout, OxNetworkUtil::kRequestTimeout) << "a redeem does not wait for ever";
    EXPECT_EQ(LastBody(std::string(PrivilegeManager::kCheckPath))["code"], "GH-2024");

    // No server answering: a message the settings screen shows.
    web->ClearScript();
    settings->messages.clear();
    manager->SendGetPrivilegeRequest("GH-2025");
    StepSeconds(0.1f);
    EXPECT_EQ(settings->messages, std::vector<std::string>{std::string(PrivilegeManager::kNoAnswer)});
}

}  // namespace
}  // namespace services_test
