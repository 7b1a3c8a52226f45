// The hub's life in its scene: creation, the frame duties on a fake clock with a fake report
// client, the offers, the tutorial hand-over when loading ends and the shared services.
#include "engine/core/Log.h"
#include "tests/state/LifeFixture.h"

namespace {

using lifetest::LifeTest;
using lifetest::Messages;

// Stand-ins for the VIP visitor's spawner and its waiting point's selector.
class FakeSpawner : public gh::Component, public VipSpawnerHook {
public:
    int count = -1;
    void SetSpawnCount(std::int32_t c) override { count = c; }
};
class FakeSelector : public gh::Component, public VipWaitHook {
public:
    float delay = -1.0f;
    void SetDelayTime(float s) override { delay = s; }
};

class HubLifeTest : public LifeTest {
protected:
    std::shared_ptr<SaveSceneDomain> scenes = std::make_shared<SaveSceneDomain>();
    GameDataDomain* record = nullptr;
    GlobalData* hub = nullptr;

    HubLifeTest() {
        scenes->sceneDomainDict.emplace(1, GameDataDomain{});
        record = &scenes->sceneDomainDict.at(1);
        record->guidDomain.isOverGuid = true;
        hub = MakeHub(scenes);
    }

    int Messages(const std::string& key) const {
        int n = 0;
        for (const auto& m : bus->messages) n += m.first == key;
        return n;
    }
};

TEST_F(HubLifeTest, GameReportsGoOutOnTheFirstFrameWithTheRecordThenEveryTwentySeconds) {
    Step();
    ASSERT_EQ(reports->games.size(), 1u);
    EXPECT_TRUE(reports->games[0].isGood);
    EXPECT_TRUE(reports->games[0].isFirstSend);
    EXPECT_TRUE(reports->games[0].isSendSave);
    StepSeconds(20.0f - gh::test::TestEngine::kFrame);  // 20 s since the first: not more than 20 yet
    EXPECT_EQ(reports->games.size(), 1u);
    StepSeconds(0.05f);
    ASSERT_EQ(reports->games.size(), 2u);
    EXPECT_FALSE(reports->games[1].isFirstSend);
    EXPECT_FALSE(reports->games[1].isSendSave);
    StepSeconds(40.1f);
    EXPECT_EQ(reports->games.size(), 4u);
}

TEST_F(HubLifeTest, AStartReportIsRetriedAtMostFiveTimes) {
    Step(gh::test::TestEngine::kFrame, 20);
    EXPECT_EQ(reports->starts, std::vector<std::int32_t>(5, 1));
}

TEST_F(HubLifeTest, NoStartReportWhileOneRunsOrAfterOneSucceeded) {
    reports->starting = true;
    Step(gh::test::TestEngine::kFrame, 10);
    EXPECT_TRUE(reports->starts.empty());
    reports->starting = false;
    reports->startSuccess = true;
    Step(gh::test::TestEngine::kFrame, 10);
    EXPECT_TRUE(reports->starts.empty());
}

TEST_F(HubLifeTest, DoubleIncomeSecondsRunOutOncePerSecond) {
    record->allHaveTimeAD = 3;
    hub->canADdouble = true;
    StepSeconds(2.05f);
    EXPECT_EQ(record->allHaveTimeAD, 1);
    EXPECT_TRUE(hub->canADdouble);
    StepSeconds(1.0f);
    EXPECT_EQ(record->allHaveTimeAD, 0);
    EXPECT_FALSE(hub->canADdouble);
}

TEST_F(HubLifeTest, OfferTimersWaitForTheEndOfTheTutorial) {
    record->guidDomain.isOverGuid = false;
    StepSeconds(300.0f);
    EXPECT_EQ(hub->popAD1timer, 0.0f);
    EXPECT_EQ(hub->popAD2timer, 0.0f);
    EXPECT_EQ(hub->popAD3timer, 0.0f);
    EXPECT_TRUE(hub->canShowAD1 && hub->canShowAD2 && hub->canShowAD3);
    EXPECT_EQ(Messages("ShowHelicopterAD"), 0);
}

TEST_F(HubLifeTest, OffersComeAfterTheirIntervalAndWaitUntilClosed) {
    auto* born = gh::SceneObject::Create("VipBorn");
    auto* spawner = born->AddComponent<FakeSpawner>();
    auto* area = gh::SceneObject::Create("VipArea");
    auto* point = gh::SceneObject::Create("WaitPoint", area->transform());
    auto* selector = point->AddComponent<FakeSelector>();
    auto* coin = gh::SceneObject::Create("CoinOffer");
    coin->SetActive(false);
    hub->ad2effectBorn = born;
    hub->ad2effect = area;
    hub->ad3effect = coin;

    StepSeconds(119.9f);
    EXPECT_EQ(Messages("ShowHelicopterAD"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Messages("ShowHelicopterAD"), 1);
    EXPECT_EQ(spawner->count, 1);
    EXPECT_EQ(selector->delay, 1000000000.0f);
    EXPECT_EQ(screens->Count("ShowOrHideAD3 1"), 1);
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_FALSE(hub->canShowAD1 || hub->canShowAD2 || hub->canShowAD3);

    // Shown offers do not count; the VIP reaching its place shows offer 2's button.
    StepSeconds(300.0f);
    EXPECT_EQ(Messages("ShowHelicopterAD"), 1);
    Oxbow::OxMessageT::Instance().SendMessage("vipreach", "");
    EXPECT_EQ(screens->Count("ShowOrHideAd2 1"), 1);

    // Offer 2 closes: the visitor goes, and the offer counts again once its button is hidden.
    hub->ShowAD2Effect(false);
    EXPECT_EQ(spawner->count, 0);
    EXPECT_EQ(selector->delay, 0.0f);
    hub->canShowAD2 = true;
    StepSeconds(120.1f);
    EXPECT_EQ(spawner->count, 1);
}

TEST_F(HubLifeTest, TheVipOfferWithoutItsSpawnerOrWaitingPointChangesNothing) {
    auto* born = gh::SceneObject::Create("VipBorn");
    auto* spawner = born->AddComponent<FakeSpawner>();
    hub->ad2effectBorn = born;
    gh::LogCapture log;
    hub->ShowAD2Effect(true);
    EXPECT_EQ(spawner->count, -1);
    EXPECT_TRUE(log.Contains("waiting point is missing"));
    hub->ad2effectBorn = nullptr;
    hub->ShowAD2Effect(true);
    EXPECT_TRUE(log.Contains("spawner is missing"));
}

TEST_F(HubLifeTest, TheDoubleIncomeOfferCooldownStartsOnce) {
    Step();
    EXPECT_TRUE(hub->canShowSisterad);
    hub->StartCountCDForSisDouble();
    EXPECT_FALSE(hub->canShowSisterad);
    StepSeconds(1000.0f);
    hub->StartCountCDForSisDouble();  // already cooling down: ignored
    StepSeconds(800.5f);
    EXPECT_TRUE(hub->canShowSisterad);  // 1800 s after the first call
}

TEST_F(HubLifeTest, TheEntranceTutorialStartsOnceAndKeepsScreensClosed) {
    scenes->guidBallonOver = true;
    Step();
    EXPECT_EQ(screens->Count("EnableGuid"), 0);
    hub->UsedEntrance1 = 5;
    Step(gh::test::TestEngine::kFrame, 3);
    EXPECT_EQ(screens->Count("EnableGuid"), 1);
    EXPECT_EQ(screens->Count("CloseAllPanel"), 3);
    EXPECT_EQ(scenes->guidContinueID, 201);
    scenes->guidSpeedOver = true;
    Step();
    EXPECT_EQ(screens->Count("CloseAllPanel"), 3);
}

class SetCanGuidTest : public HubLifeTest {
protected:
    gh::SceneObject* normal = gh::SceneObject::Create("NormalCars");
    gh::SceneObject* guide = gh::SceneObject::Create("GuideCars");
    gh::SceneObject* people = gh::SceneObject::Create("People");

    SetCanGuidTest() {
        hub->normalCreateCarObj = normal;
        hub->guidCarSpawn = guide;
        hub->ren = people;
    }
};

TEST_F(SetCanGuidTest, ATutorialNotOverRunsWithTheTutorialSpawner) {
    record->guidDomain.isOverGuid = false;
    hub->SetCanGuid();
    EXPECT_TRUE(hub->canGuid);
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_FALSE(people->activeSelf());
    EXPECT_TRUE(guide->activeSelf());
    EXPECT_EQ(screens->calls, std::vector<std::string>{"StartGuid"});
    EXPECT_EQ(Messages("UpdateNPCSpeed"), 1);
}

TEST_F(SetCanGuidTest, DebugMarksTheTutorialOverAndTheRegularSpawnersRun) {
    record->guidDomain.isOverGuid = false;
    hub->isDebug = true;
    guide->SetActive(true);
    normal->SetActive(false);
    hub->SetCanGuid();
    EXPECT_TRUE(record->guidDomain.isOverGuid);
    EXPECT_FALSE(hub->canGuid);
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_TRUE(people->activeSelf());
    EXPECT_FALSE(guide->activeSelf());
    EXPECT_EQ(screens->calls, std::vector<std::string>{"StopGuid"});
}

TEST_F(SetCanGuidTest, TheSecondMapIsLeftAlone) {
    scenes->sceneNum = 2;
    record->guidDomain.isOverGuid = false;
    hub->SetCanGuid();
    EXPECT_FALSE(hub->canGuid);
    EXPECT_TRUE(screens->calls.empty());
    EXPECT_TRUE(normal->activeSelf());
}

TEST_F(LifeTest, ANewHubHoldsADefaultRecordAndWaitsForTheEndOfLoading) {
    CallbackList<> loadDone;
    HubLinks::SetLoadDoneSource([&] { return &loadDone; });
    GlobalData* hub = MakeHub(nullptr);
    ASSERT_NE(hub->saveMultiDomain, nullptr);
    EXPECT_EQ(hub->saveMultiDomain->sceneNum, 1);
    EXPECT_EQ(loadDone.Count(), 1u);
    auto scenes = std::make_shared<SaveSceneDomain>();
    scenes->sceneDomainDict.emplace(1, GameDataDomain{});
    hub->SetDomainData(scenes, std::shared_ptr<GameDataDomain>(scenes, &scenes->sceneDomainDict.at(1)));
    loadDone.Raise();
    EXPECT_TRUE(hub->canGuid);
    gh::Object::Destroy(hub->gameObject());
    EXPECT_EQ(loadDone.Count(), 0u);
    EXPECT_EQ(GlobalData::Instance, nullptr);
}

TEST_F(HubLifeTest, CallbackListsDropSubscribersWhoseOwnerIsGone) {
    auto* row = gh::SceneObject::Create("TaskRow");
    int calls = 0, kept = 0;
    hub->UpdateTaskStatusEvent.Subscribe(row, [&] { ++calls; });
    hub->UpdateTaskStatusEvent.Subscribe([&] { ++kept; });
    hub->CurrencyChangeEvent.Subscribe(row, [&](const std::string&, const std::string&) { ++calls; });
    hub->UpdateTaskStatusEvent.Raise();
    hub->AddDiamond(1);
    EXPECT_EQ(calls, 2);
    gh::Object::Destroy(row);
    hub->UpdateTaskStatusEvent.Raise();
    hub->AddDiamond(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(hub->UpdateTaskStatusEvent.Count(), 1u);
    EXPECT_EQ(hub->CurrencyChangeEvent.Count(), 0u);
}

TEST(HubServicesTest, TimeFormatWritesHoursMinutesAndSeconds) {
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, ""}, {3725, "1小时 2分钟 5秒"}, {65, " 1分钟 5秒"}, {7200, "2小时"}, {86405, " 5秒"}, {-30, ""},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GlobalData::TimeFormat(seconds), text) << seconds;
}

TEST_F(HubLifeTest, SharedServicesReadTheRecordAndTheClock) {
    env.clock.Set(1700000000.5);
    EXPECT_EQ(GlobalData::GetTimeStamp(true), 1700000000);  // half to even
    env.clock.Set(1700000001.5);
    EXPECT_EQ(GlobalData::GetTimeStamp(true), 1700000002);
    EXPECT_EQ(GlobalData::GetTimeStamp(false), 1700000001500);
    record->music.fxOn = false;
    EXPECT_FALSE(hub->CanPlaySound());
    hub->OfflineInterval = 3725;
    EXPECT_EQ(hub->TimeFormat(), "1小时 2分钟 5秒");
    // The tutorial speed-up: map 1, first tutorial not over, speed-up still allowed.
    EXPECT_TRUE(hub->IsGuiding());
    scenes->guid1Over = true;
    EXPECT_FALSE(hub->IsGuiding());
    scenes->guid1Over = false;
    record->canSpeedUpMax = false;
    EXPECT_FALSE(hub->IsGuiding());
}

}  // namespace
