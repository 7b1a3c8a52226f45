// Coins and diamonds of the hub, its currency event and the whole-coin interpolation.
#include <limits>
#include <vector>

#include "src/state/GlobalData.h"
#include "tests/state/HubFixture.h"

namespace {

using hubtest::HubTest;

class PurseTest : public HubTest {
protected:
    std::vector<std::pair<std::string, std::string>> events;

    void SetUp() override {
        HubTest::SetUp();
        hub->CurrencyChangeEvent.Subscribe(
            [this](const std::string& money, const std::string& diamond) { events.emplace_back(money, diamond); });
    }
};

struct SpendCase {
    const char* name;
    const char* coins;
    const char* cost;
    bool unlimited;
    bool result;
    const char* after;
    int events;
};

TEST_F(PurseTest, MinusMoneyKAtAboveAndBelowTheBalance) {
    const SpendCase cases[] = {
        {"at the balance", "100", "100", false, true, "0", 1},
        {"one above", "100", "101", false, false, "100", 0},
        {"below", "100", "40", false, true, "60", 1},
        {"past 64 bits", "18000000000000000000", "9000000000000000001", false, true, "8999999999999999999", 1},
        {"negative cost", "100", "-5", false, false, "100", 0},
        {"unlimited, at", "9000000000000000000", "9000000000000000000", true, true, "9000000000000000000", 0},
        {"unlimited, above", "9000000000000000000", "90000000000000000000", true, true, "9000000000000000000", 0},
        {"unlimited, below", "9000000000000000000", "1", true, true, "9000000000000000000", 0},
        {"unlimited, negative", "9000000000000000000", "-1", true, false, "9000000000000000000", 0},
    };
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        record->currency.money = c.coins;
        record->privilegeData.infinityCoin = c.unlimited;
        EXPECT_EQ(hub->MinusMoneyK(gh::BigInt::Parse(c.cost)), c.result);
        EXPECT_EQ(record->currency.money, c.after);
        EXPECT_EQ(static_cast<int>(events.size()), c.events);
    }
}

TEST_F(PurseTest, AddMoneyKAddsAndRaisesTheEventWithBothTexts) {
    hub->AddMoneyK(gh::BigInt(50));
    EXPECT_EQ(record->currency.money, "20050");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "20050");
    EXPECT_EQ(events[0].second, "100");

    record->currency.money = "9000000000000000000";
    hub->AddMoneyK(gh::BigInt::Parse("9000000000000000000"));
    EXPECT_EQ(hub->GetMoney().ToString(), "18000000000000000000");
    EXPECT_EQ(hub->GetMoneyInt(), hub->GetMoney());
}

TEST_F(PurseTest, UnlimitedCoinsTakeNoIncome) {
    record->privilegeData.infinityCoin = true;
    record->currency.money = "9000000000000000000";
    hub->AddMoneyK(gh::BigInt(123));
    EXPECT_EQ(record->currency.money, "9000000000000000000");
    EXPECT_TRUE(events.empty());
    // Diamonds do not care about the privilege.
    hub->AddDiamond(5);
    EXPECT_TRUE(hub->MinusDiamondK(5));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PurseTest, NegativeAmountsAreRefused) {
    gh::LogCapture log;
    hub->AddMoneyK(gh::BigInt(-1));
    hub->AddDiamond(-1);
    EXPECT_FALSE(hub->MinusDiamondK(-1));
    EXPECT_EQ(record->currency.money, "20000");
    EXPECT_EQ(record->currency.diamond, 100);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.Count("refused"), 3);
}

TEST_F(PurseTest, DamagedCoinTextCountsAsZero) {
    record->currency.money = "12x45";
    gh::LogCapture log;
    EXPECT_EQ(hub->GetMoney(), gh::BigInt(0));
    EXPECT_TRUE(log.Contains("\"12x45\" is not a whole number"));
    EXPECT_FALSE(hub->MinusMoneyK(gh::BigInt(1)));
    EXPECT_TRUE(hub->MinusMoneyK(gh::BigInt(0)));
    hub->AddMoneyK(gh::BigInt(7));
    EXPECT_EQ(record->currency.money, "7");
}

TEST_F(PurseTest, DiamondsSaturateAndRefuseShortPayments) {
    EXPECT_FALSE(hub->MinusDiamondK(101));
    EXPECT_EQ(hub->GetDiamond(), 100);
    EXPECT_TRUE(events.empty());

    hub->SetDiamond(std::numeric_limits<std::int32_t>::max() - 1);
    EXPECT_TRUE(events.empty());  // setting raises nothing
    hub->AddDiamond(10);
    EXPECT_EQ(hub->GetDiamond(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(events.back().second, "2147483647");

    EXPECT_TRUE(hub->MinusDiamondK(2147483647));
    EXPECT_EQ(hub->GetDiamond(), 0);
}

TEST_F(PurseTest, SumDiamondsMovesEveryMapIntoTheCurrentOne) {
    scenes->sceneDomainDict.emplace(2, GameDataDomain{});
    scenes->sceneDomainDict.at(1).currency.diamond = 50;
    scenes->sceneDomainDict.at(2).currency.diamond = 30;
    hub->SumDiamondsForAllScenes(2);
    EXPECT_EQ(scenes->sceneDomainDict.at(1).currency.diamond, 0);
    EXPECT_EQ(scenes->sceneDomainDict.at(2).currency.diamond, 80);
    EXPECT_TRUE(events.empty());

    // Saturates instead of wrapping.
    scenes->sceneDomainDict.at(1).currency.diamond = 2000000000;
    scenes->sceneDomainDict.at(2).currency.diamond = 2000000000;
    hub->SumDiamondsForAllScenes(1);
    EXPECT_EQ(scenes->sceneDomainDict.at(1).currency.diamond, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(scenes->sceneDomainDict.at(2).currency.diamond, 0);
}

TEST_F(PurseTest, SumDiamondsWithOneMapOrAnUnknownTargetLosesNothing) {
    hub->SumDiamondsForAllScenes(1);
    EXPECT_EQ(record->currency.diamond, 100);

    gh::LogCapture log;
    hub->SumDiamondsForAllScenes(2);  // no record of map 2
    EXPECT_EQ(record->currency.diamond, 100);
    EXPECT_TRUE(log.Contains("no record of map 2"));
}

TEST(GlobalDataLerp, WholeCoinsInTenThousandths) {
    struct Case {
        const char* a;
        const char* b;
        float t;
        const char* expected;
    };
    const Case cases[] = {
        {"0", "3", 0.5f, "1"},  // 15000 / 10000, truncated
        {"100", "200", 1.0f, "200"},
        {"100", "200", 7.0f, "200"},
        {"100", "200", -2.0f, "100"},
        {"100", "200", 0.25f, "125"},
        {"-3", "0", 0.5f, "-1"},     // -15000 / 10000 toward zero
        {"10", "-10", 0.25f, "5"},   // 100000 - 20 * 2500 = 50000
        {"0", "-3", 0.5f, "-1"},
        {"-100", "-200", 0.999f, "-199"},
        {"0", "90000000000000000000", 0.5f, "45000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " -> " + c.b);
        EXPECT_EQ(GlobalData::Lerp(gh::BigInt::Parse(c.a), gh::BigInt::Parse(c.b), c.t).ToString(), c.expected);
    }
    gh::LogCapture log;
    EXPECT_EQ(GlobalData::Lerp(gh::BigInt(5), gh::BigInt(9), std::numeric_limits<float>::quiet_NaN()),
              gh::BigInt(5));
    EXPECT_TRUE(log.Contains("not a number"));
}

TEST_F(PurseTest, CurrencyEventCallsInOrderAndToleratesUnsubscribingDuringTheRaise) {
    std::vector<int> calls;
    CallbackList<const std::string&, const std::string&>::Id second = 0;
    hub->CurrencyChangeEvent.Subscribe([&](const std::string&, const std::string&) {
        calls.push_back(1);
        hub->CurrencyChangeEvent.Unsubscribe(second);  // like the badge once all is built
    });
    second = hub->CurrencyChangeEvent.Subscribe([&](const std::string&, const std::string&) { calls.push_back(2); });
    hub->CurrencyChangeEvent.Subscribe([&](const std::string&, const std::string&) {
        calls.push_back(3);
        hub->CurrencyChangeEvent.Subscribe([&](const std::string&, const std::string&) { calls.push_back(4); });
    });
    hub->AddDiamond(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    hub->AddDiamond(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(hub->CurrencyChangeEvent.Unsubscribe(second));
}

TEST_F(PurseTest, DebugTopUpOnlyWithAFlagAndFewCoins) {
    record->currency.money = "899999";
    hub->EnoughMoneyTopUp();
    EXPECT_EQ(record->currency.money, "899999");

    GlobalData::EnoughMoneyCanAD = true;
    hub->EnoughMoneyTopUp();
    EXPECT_EQ(record->currency.money, "9000000000000899999");
    EXPECT_EQ(record->currency.diamond, 9100);

    GlobalData::EnoughMoneyCanAD = false;
    GlobalData::DEBUGEnoughMoney = true;
    record->currency.money = "900000";
    hub->EnoughMoneyTopUp();
    EXPECT_EQ(record->currency.money, "900000");
    GlobalData::DEBUGEnoughMoney = false;
}

TEST_F(PurseTest, InstanceFollowsTheHubsLife) {
    EXPECT_EQ(GlobalData::Instance, hub);
    gh::Object::Destroy(hub->gameObject());
    EXPECT_EQ(GlobalData::Instance, nullptr);
}

TEST(GlobalDataNoRecord, OperationsLogAndAnswerDefaults) {
    hubtest::TestEngine env;
    auto* hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
    gh::LogCapture log;
    EXPECT_EQ(hub->GetMoney(), gh::BigInt(0));
    EXPECT_FALSE(hub->MinusMoneyK(gh::BigInt(0)));
    hub->AddMoneyK(gh::BigInt(1));
    EXPECT_EQ(hub->GetDiamond(), 0);
    EXPECT_TRUE(log.Contains("no save record yet"));
}

}  // namespace
