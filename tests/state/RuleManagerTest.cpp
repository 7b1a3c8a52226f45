// The balance formulas against hand-computed single-precision values.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/state/EconomyMath.h"
#include "src/state/RewardByServer.h"
#include "src/state/RuleManager.h"
#include "tests/state/HubFixture.h"

namespace {

using hubtest::BuildingRow;
using hubtest::HubTest;
using hubtest::UpgradeRow;

// For amounts written as text, as some of them do not fit a 32-bit integer.
gh::BigInt Coins(const char* text) {
    return gh::BigInt::Parse(text);
}

// A cost that cannot be computed gets this value instead of 0, so a gap in the table never makes
// something free to buy.
const gh::BigInt& OutOfReach() {
    return EconomyMath::Unaffordable();
}

// The table holds a full series of 15 rows for 底盘 and a short one of three bare rows for 轮胎. The
// expected numbers below are worked out from these rows, so changing a value here changes the
// results of many cases.
class RuleManagerTest : public HubTest {
protected:
    std::shared_ptr<UpgradeCanavsConfigData> first;  // 底盘 row 1

    // The base set-up has to run first. The rows are then added to the table, and UseTable comes
    // last so that the lookups find them.
    void SetUp() override {
        HubTest::SetUp();
        first = UpgradeRow("底盘", 1);
        first->value1 = 10000;
        first->value2 = 5;
        first->value3 = 1;
        first->value4 = 100;
        first->value7 = 50;
        first->value8 = 6;
        first->value9 = 0.3f;
        first->value10 = 0.1f;
        table->UpgradeCanavsConfigData.push_back(first);
        for (int i = 2; i <= 15; ++i) {
            auto row = UpgradeRow("底盘", i);
            row->value2 = 5;
            row->value3 = 1;
            // Row 1 gains 0.1, row 2 gains 0.2 and each later row 0.01 times its number, for
            // example 0.15 for row 15. The gains differ, so reading the wrong row shows in the
            // result.
            row->value10 = i == 2 ? 0.2f : 0.01f * static_cast<float>(i);
            table->UpgradeCanavsConfigData.push_back(row);
        }
        for (int i = 1; i <= 3; ++i) table->UpgradeCanavsConfigData.push_back(UpgradeRow("轮胎", i));
        UseTable();
    }

    // The pointer does not own the row. It stays usable because the table keeps the row alive.
    const UpgradeCanavsConfigData* Row(const char* name, int idXL) {
        return ConfigManager::Instance().GetUpgradeItemData(name, idXL).get();
    }
};

// The nearest float to 1.02 lies slightly below it. The expected costs are built on that float, so
// replacing the base by the double 1.02 could change the last digits.
TEST(FloatPowers, AreSinglePrecision) {
    EXPECT_EQ(EconomyMath::Pow(1.02f, 10.0f), 1.218994140625f);
    EXPECT_EQ(static_cast<double>(1.02f), 1.0199999809265137);
}

// Every power of the balance formulas is the exact power of the float base and exponent rounded
// once to float, checked against a wider computation over every level the tables reach.
TEST(FloatPowers, AreCorrectlyRounded) {
    // These are the growth bases, with 0.95 as the one that shrinks. The powers of larger bases
    // leave the float range well before exponent 1000, so the comparison covers infinity as well.
    for (float base : {1.02f, 1.07f, 1.1f, 1.15f, 2.25f, 0.95f})
        for (int e = 0; e <= 1000; ++e) {
            const float wide = static_cast<float>(std::pow(static_cast<long double>(base), static_cast<long double>(e)));
            ASSERT_EQ(EconomyMath::Pow(base, static_cast<float>(e)), wide) << base << "^" << e;
        }
}

// The player sees a float and pays whole coins. Both must come from the same computation, or the
// price shown and the price taken would drift apart.
TEST_F(RuleManagerTest, LevelCostShownIsTheChargedCost) {
    // Level 1: the base itself; level 11: 10000 * 1.02^10 = 12189.94140625, not 10000 * 1.0205^10.
    EXPECT_EQ(RuleManager::GetUpgradeCanavLVCost(1, first.get(), first.get()), 10000.0f);
    EXPECT_EQ(RuleManager::GetUpgradeCanavLVCost(11, first.get(), first.get()), 12189.94140625f);
    for (int lv : {1, 2, 9, 10, 11, 50, 400}) {
        SCOPED_TRACE(lv);
        // The fraction is cut off and not rounded up: 12189.94 at level 11 is charged as 12189.
        EXPECT_EQ(RuleManager::GetUpgradeCanavLVCost2(lv, first.get(), first.get()),
                  EconomyMath::ToCoins(RuleManager::GetUpgradeCanavLVCost(lv, first.get(), first.get()), "test"));
    }
    EXPECT_EQ(RuleManager::GetUpgradeCanavLVCost2(11, first.get(), first.get()), gh::BigInt(12189));
}

TEST_F(RuleManagerTest, StationCosts) {
    // (100 * 100) * 1.02^0 and * powf(1.02, 250) = 141.267059.
    EXPECT_EQ(RuleManager::GetUpgradeCanavBuyCost(1, first.get(), first.get()), gh::BigInt(10000));
    // 10000 * 141.267059 is 1412670.59, and the fraction is dropped.
    EXPECT_EQ(RuleManager::GetUpgradeCanavBuyCost(2, first.get(), first.get()), gh::BigInt(1412670));
    // Software: r = 0.3 * 20 / 6 = 1; b = ceil(lv/2) * 50 * 50; p = 1.02f^((floor(lv/2) + lv) * 50 - 1).
    EXPECT_EQ(RuleManager::GetUpgradeCanavRJCost(1, first.get(), first.get()), gh::BigInt(6600));    // 1.02^49
    EXPECT_EQ(RuleManager::GetUpgradeCanavRJCost(2, first.get(), first.get()), gh::BigInt(47800));   // 1.02^149
    EXPECT_EQ(RuleManager::GetUpgradeCanavRJCost(10, first.get(), first.get()), Coins("34548769200"));  // ^749
    // Cars per minute: 60 / 6 and 60 / (6 - 0.3 * 9) = 18.18.
    EXPECT_EQ(RuleManager::GetUpgradeCanavsCarMakeTime(1, first.get(), first.get()), 10);
    EXPECT_EQ(RuleManager::GetUpgradeCanavsCarMakeTime(10, first.get(), first.get()), 18);
}

// The gain of each row up to the priced one is a factor of its own, so row 2 carries 1.1 from row
// 1 and 1.2 from itself. The level part is value2 + value3 * (level - 1).
TEST_F(RuleManagerTest, UnitSalePriceMultipliesTheSeriesGains) {
    // Row 2 at level 5: (1.1 * 1.2) * (5 + 1 * 4) = 11.88.
    EXPECT_EQ(RuleManager::GetUpgradeCanavsDanJian(5, Row("底盘", 2)), gh::BigInt(11));
    EXPECT_EQ(RuleManager::GetUpgradeCanavsDanJian(1, Row("底盘", 1)), gh::BigInt(5));  // 1.1 * 5 = 5.5
    // An open-ended row prices its first level whatever level is passed.
    auto open = UpgradeRow("轮胎", 1);
    // A maxLV of -1 marks the row as open-ended. The level used is then minLV, so 3 gives 10 + 2 *
    // 2 = 14; with the 999 that is passed it would be 2006.
    open->maxLV = -1;
    open->minLV = 3;
    open->value2 = 10;
    open->value3 = 2;
    EXPECT_EQ(RuleManager::GetUpgradeCanavsDanJian(999, open.get()), gh::BigInt(14));  // 10 + 2 * 2
}

// The gain is read from the following row and turned into percent, so 0.2 in row 2 becomes 20. Row
// 15 ends the series and answers with its own gain instead of looking for a row 16.
TEST_F(RuleManagerTest, NextSeriesGain) {
    EXPECT_FLOAT_EQ(RuleManager::GetUpgradeCanavsNextLevelGet(Row("底盘", 1)), 20.0f);  // row 2
    EXPECT_FLOAT_EQ(RuleManager::GetUpgradeCanavsNextLevelGet(Row("底盘", 14)), 15.0f);  // row 15
    EXPECT_FLOAT_EQ(RuleManager::GetUpgradeCanavsNextLevelGet(Row("底盘", 15)), 15.0f);  // row 15 again
}

TEST_F(RuleManagerTest, MissingRowsAreGuarded) {
    gh::LogCapture log;
    // A station with three rows has no row after its last.
    EXPECT_EQ(RuleManager::GetUpgradeCanavsNextLevelGet(Row("轮胎", 3)), 0.0f);
    EXPECT_TRUE(log.Contains("no upgrade row 4 of 轮胎"));
    // A series with a hole prices nothing.
    auto stray = UpgradeRow("门窗", 2);
    EXPECT_EQ(RuleManager::GetUpgradeCanavsDanJian(1, stray.get()), gh::BigInt(0));
    // No row at all: prices and times 0, costs out of reach.
    EXPECT_EQ(RuleManager::GetUpgradeCanavsDanJian(1, nullptr), gh::BigInt(0));
    EXPECT_EQ(RuleManager::GetUpgradeCanavLVCost2(1, nullptr, nullptr), OutOfReach());
    EXPECT_EQ(RuleManager::GetUpgradeCanavBuyCost(1, nullptr, nullptr), OutOfReach());
    EXPECT_EQ(RuleManager::GetUpgradeCanavRJCost(1, nullptr, nullptr), OutOfReach());
    EXPECT_EQ(RuleManager::GetRestUpgradeCost(nullptr, 1), OutOfReach());
    EXPECT_EQ(RuleManager::GetRuKouBuyCost(nullptr, 1), OutOfReach());
    // Diamond prices are 32-bit integers, so the largest one takes the place of the big
    // out-of-reach amount.
    EXPECT_EQ(RuleManager::GetShopCostByDia(nullptr, ItemShopDomain{}), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RuleManager::GetUpgradeCanavsCarMakeTime(1, nullptr, nullptr), 0);
    EXPECT_EQ(RuleManager::GetRestCostTime(nullptr, RestUIDomain{}), 0.0f);
    EXPECT_GE(log.Count("no table row"), 8);
}

TEST_F(RuleManagerTest, ZeroTableValuesAreGuarded) {
    gh::LogCapture log;
    auto zero = UpgradeRow("门窗", 1);
    // Both the software cost, with 0.3 * 20 / value8, and the cars per minute, with 60 / value8,
    // divide by this field. The cost must become unaffordable and the rate 0.
    zero->value8 = 0;
    EXPECT_EQ(RuleManager::GetUpgradeCanavRJCost(1, zero.get(), zero.get()), OutOfReach());
    EXPECT_EQ(RuleManager::GetUpgradeCanavsCarMakeTime(1, zero.get(), zero.get()), 0);
    ShopData shop;
    shop.effectMax = 0;
    EXPECT_EQ(RuleManager::GetShopCostByDia(&shop, ItemShopDomain{}), std::numeric_limits<std::int32_t>::max());
    // One line for each of the three calls, the shop price with an effectMax of 0 included.
    EXPECT_EQ(log.Count("division by zero"), 3);
}

TEST_F(RuleManagerTest, BuildingCosts) {
    auto row = BuildingRow("休息室1");
    row->value1 = 100;
    row->value2 = 20;
    row->value4 = 3;
    row->value7 = 7;
    row->lineNum = 5;
    EXPECT_EQ(RuleManager::GetRestUpgradeCost(row.get(), 5), gh::BigInt(1330));  // 100 * 1.91^4 = 1330.86
    EXPECT_EQ(RuleManager::GetGymUpgradeCost(row.get(), 1), gh::BigInt(100));
    // The exponent is the number that is passed, not one less: 2 gives 3 * 10^2. The gym price
    // below follows the same rule, with 3 * 10^3 = 3000.
    EXPECT_EQ(RuleManager::GetRestBuyCost(row.get(), 2), gh::BigInt(300));  // map 1: 3 * 10^2
    EXPECT_EQ(RuleManager::GetGymBuy(row.get(), 3), gh::BigInt(3000));
    EXPECT_EQ(RuleManager::GetRestLineCost(row.get(), 2), gh::BigInt(700));
    EXPECT_EQ(RuleManager::GetGymUpgradeLine(row.get(), 3), 1300.0f);
    RestUIDomain room;
    room.lv = 2;
    // The saved level is the exponent itself, so level 2 shortens the 20 seconds twice, to about
    // 18.05.
    EXPECT_EQ(RuleManager::GetRestCostTime(row.get(), room), 20.0f * 0.9025f);  // 0.95^2 in float
    // This cost depends on the level alone, so passing no row is fine here and does not lead to
    // the out-of-reach amount.
    EXPECT_EQ(RuleManager::GetGYSLevelUpCost(nullptr, 3), gh::BigInt(506));     // 2.25^2 * 100 = 506.25
    EXPECT_EQ(RuleManager::GetGYSHaveBox(3), 24.0f);
    EXPECT_EQ(RuleManager::GetRuKouBuyCost(row.get(), 9), gh::BigInt(100));
    EXPECT_EQ(RuleManager::GetRuKouUpgradeCost(row.get(), 1), gh::BigInt(20));
    // Only whole places count. The value grows by 0.307 for each level after the first, so the
    // sixth place appears at level 5 and not at level 4.
    EXPECT_EQ(RuleManager::GetRuKouLineNumMax(row.get(), 4), 5);  // 5 + 3 * 0.307 = 5.921
    EXPECT_EQ(RuleManager::GetRuKouLineNumMax(row.get(), 5), 6);  // 6.228
    EXPECT_EQ(RuleManager::GetTCCEnterTime(2), 3.0f + 2.0f * 1.6f);
    EXPECT_EQ(RuleManager::GetTCCWorkerTime(2), 2.0f + 2.0f * 1.7f);
    EXPECT_EQ(RuleManager::GetTCCTCW(2), 12);
}

// Going from map 1 to map 2 raises the lounge price from 3 * 10^2 to 3 * 10^6, but the three car
// park costs only from 100 to 1000 times their base. A map number without a price rule, here 3,
// gives 0 everywhere.
TEST_F(RuleManagerTest, MapDependentCosts) {
    auto row = BuildingRow("休息室1");
    row->value4 = 3;
    struct Case {
        int map;
        const char* restBuy;  // n = 2
        const char* park;     // level 2: 20.1 * scale
        const char* enter;    // level 2: 4.2 * scale
        const char* people;   // level 2: 3.5 * scale
    };
    const Case cases[] = {
        // 4.2f is 4.19999981: times 100 it rounds to the float just below 420; times 1000
        // the float grid is coarser and it rounds back to 4200.
        {1, "300", "2010", "419", "350"},
        {2, "3000000", "20100", "4200", "3500"},
        {3, "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // The formulas read the current map from the shared scenes, so changing it here is enough
        // to switch the prices.
        scenes->sceneNum = c.map;
        EXPECT_EQ(RuleManager::GetRestBuyCost(row.get(), 2).ToString(), c.restBuy);
        EXPECT_EQ(RuleManager::GetTCCUpgradeTccCost(row.get(), 2).ToString(), c.park);
        EXPECT_EQ(RuleManager::GetTCCUpgradeEnterCost(row.get(), 2).ToString(), c.enter);
        EXPECT_EQ(RuleManager::GetTCCUpgradeEnterWokerCost(row.get(), 2).ToString(), c.people);
    }
}

// Level 30 uses the exponent 29. Level 29 comes to about 3.09 * 10^38, just below the largest
// float of about 3.40 * 10^38, so the two levels stand on either side of the limit.
TEST_F(RuleManagerTest, CostsPastTheFloatRangeStayOutOfReach) {
    gh::LogCapture log;
    // 20.1^29 * 100 overflows single precision.
    EXPECT_EQ(RuleManager::GetTCCUpgradeTccCost(nullptr, 30), OutOfReach());
    // This is the largest finite float written out as a whole number. It can still be compared
    // with a player's money, which infinity could not.
    EXPECT_EQ(OutOfReach().ToString(), "340282346638528859811704183484516925440");
    EXPECT_TRUE(log.Contains("beyond the float range"));
    // One level lower is still a real price.
    EXPECT_LT(RuleManager::GetTCCUpgradeTccCost(nullptr, 29), OutOfReach());
}

TEST_F(RuleManagerTest, ShopDiamondPrice) {
    ShopData shop;
    shop.effectMax = 10;
    struct Case {
        float lv;
        int price;
    };
    // Only the whole part of the level counts, so 9.99 costs the same as 9, and a negative level
    // costs the same as 0. The price rises by 10 a level from 100 to 180 at level 8, then jumps by
    // 20 at level 9.
    const Case cases[] = {{0.0f, 100}, {1.0f, 110}, {8.0f, 180}, {9.0f, 200}, {9.99f, 200}, {10.0f, 210}, {-3.0f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        ItemShopDomain saved;
        saved.lv = c.lv;
        EXPECT_EQ(RuleManager::GetShopCostByDia(&shop, saved), c.price);
    }
}

TEST_F(RuleManagerTest, IncomePerSecondAndOfflineReward) {
    // Station 1: priceSale 109 over (6 s work + 4 s clip) = 10.9 per second.
    auto anim = std::make_shared<AnimMachineData>();
    anim->id = 1;
    anim->animTime = 4.0f;
    table->AnimMachineData.push_back(anim);
    // The clip was added after the set-up, so the table is handed over again before anything is
    // computed.
    UseTable();
    record->upgradeDict.at(1).priceSale = "109";
    EXPECT_DOUBLE_EQ(RuleManager::GetPerMachineSecondGet(), 10.9);
    EXPECT_DOUBLE_EQ(RewardByServer{}.profitPerSecond(), 10.9);
    // Truncated before multiplying: 10 * 3 / 3.
    EXPECT_EQ(RuleManager::GetOfflineReward(3), gh::BigInt(10));
    // Here the early truncation shows: 10 * 7200 / 3 is 24000, while the full 10.9 would give
    // 26160.
    EXPECT_EQ(RuleManager::GetOfflineReward(7200), gh::BigInt(24000));
    // Watching an ad pays the reward twice, and paying diamonds gives it three times.
    EXPECT_EQ(RuleManager::GetOfflineADreward(gh::BigInt(10)), gh::BigInt(20));
    EXPECT_EQ(RuleManager::GetOfflineDiamondReward(gh::BigInt(10)), gh::BigInt(30));

    // Without stations the sum is empty and the rate is a plain 0.
    record->upgradeDict.clear();
    EXPECT_EQ(RuleManager::GetPerMachineSecondGet(), 0.0);
}

TEST_F(RuleManagerTest, IncomePerSecondSkipsAStationWithoutWorkTime) {
    // Not built in the build list: work time -1, plus a 1-second clip = 0.
    auto anim = std::make_shared<AnimMachineData>();
    anim->id = 1;
    anim->animTime = 1.0f;
    table->AnimMachineData.push_back(anim);
    UseTable();
    record->buildDict.at(1).isBuildDone = false;
    // The price is not 0, so an income of 0 can only mean that the station was left out. Dividing
    // 50 by a work time of 0 would give infinity.
    record->upgradeDict.at(1).priceSale = "50";
    gh::LogCapture log;
    EXPECT_EQ(RuleManager::GetPerMachineSecondGet(), 0.0);
    EXPECT_TRUE(log.Contains("station 1 has no usable work time"));
}

TEST_F(RuleManagerTest, PopupRewards) {
    // 600 a minute is 10 coins for each second drawn, so the award tells exactly how many seconds
    // were drawn.
    record->minGet = "600";
    for (int i = 0; i < 20; ++i) {
        // A new capture in every round keeps the list at a single line, the one of this award.
        gh::LogCapture log;
        const gh::BigInt award = RuleManager::GetPopupADawardCoin(nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Lines()[0].second;
        ASSERT_EQ(line.rfind("随机秒数:", 0), 0u);
        // The conversion stops at the first character that is not a digit, so the award text
        // behind the seconds does no harm.
        const int s = std::stoi(line.substr(std::string("随机秒数:").size()));
        EXPECT_GE(s, 300);
        EXPECT_LE(s, 420);
        EXPECT_EQ(award, gh::BigInt(10 * s));  // 600 * s / 60
        EXPECT_NE(line.find("    奖励收益:" + award.ToString()), std::string::npos);

        const int dia = RuleManager::GetPopupADawardDia(nullptr);
        EXPECT_GE(dia, 101);
        EXPECT_LE(dia, 130);
    }
    // Both ends of each range come up, and nothing outside them: 300 to 420 seconds, 101 to 130
    // diamonds (a draw that stops short of an end, or passes it, fails here).
    gh::LogCapture quiet;
    // The starting values lie outside both ranges, so the first draw replaces all four.
    int lo = 1 << 30, hi = -1, diaLo = 1 << 30, diaHi = -1;
    // There are 121 possible seconds and 30 possible diamond amounts. With even draws, the chance
    // of missing a given second in 6000 rounds is about (120/121)^6000, far below one in a
    // billion, so the case does not fail by chance.
    for (int i = 0; i < 6000; ++i) {
        const int s = static_cast<int>(RuleManager::GetPopupADawardCoin(nullptr).ToInt64() / 10);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        const int dia = RuleManager::GetPopupADawardDia(nullptr);
        diaLo = std::min(diaLo, dia);
        diaHi = std::max(diaHi, dia);
    }
    EXPECT_EQ(lo, 300);
    EXPECT_EQ(hi, 420);
    EXPECT_EQ(diaLo, 101);
    EXPECT_EQ(diaHi, 130);
}

// A RewardByServer needs no preparation to answer these three. The values are small whole numbers,
// which a double holds exactly, so plain equality is enough.
TEST_F(RuleManagerTest, RewardByServerAnswers) {
    RewardByServer reward;
    EXPECT_EQ(reward.stayAdTime(), -1.0);
    EXPECT_EQ(reward.diamond(), 1.0);
    EXPECT_EQ(reward.aiCount(), -1.0);
}

}  // namespace
