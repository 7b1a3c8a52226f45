// Plays both maps' default tables on the real economy with the scripted buyer, the line capped at
// the visits the workers' stream brings, and checks the balance targets: the first purchases at
// once, the second station within about two minutes, each further gap longer than the last by at
// most about half again and within about an hour on the first map, the income floors of the offers,
// the second map's price within days, and every task within a day of play of the one before.
// Prints the milestones (the soak prints the same ones from the real scene).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "src/data/ConfigManager.h"
#include "src/state/RuleManager.h"
#include "tests/content/balance/ScriptedBuyer.h"

namespace {

constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;
constexpr double kDay = 24.0 * kHour;

std::string Clock(double seconds) {
    char text[32];
    const auto s = static_cast<long long>(std::llround(seconds));
    if (s >= 86400)
        std::snprintf(text, sizeof text, "%lldd %02lldh %02lldm", s / 86400, s % 86400 / 3600, s % 3600 / 60);
    else
        std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", s / 3600, s % 3600 / 60, s % 60);
    return text;
}

// What the first tutorial buys on the first map before the player is free: station 1 up to level
// 15, one car-park level and one level of entrance 1, paid from the purse. False if a payment fails.
bool TutorialPurchases(EconomyHarness& economy, FactoryModel& model) {
    GlobalData& hub = economy.hub();
    const Purchase level{PurchaseKind::Level, 0};
    while (model.Record(0).lvPart < ConfigManager::guidMachineNeedUPLevel) {
        if (!hub.MinusMoneyK(model.Cost(level))) return false;
        model.Apply(level);
    }
    const auto& config = ConfigManager::Instance();
    const auto park = config.GetJianZhuConfig("停车场");
    const auto entrance = config.GetJianZhuConfig("入口1");
    if (!park || !entrance || !hub.MinusMoneyK(RuleManager::GetTCCUpgradeTccCost(park.get(), 1)) ||
        !hub.MinusMoneyK(RuleManager::GetRuKouUpgradeCost(entrance.get(), 1)))
        return false;
    ++economy.record().parkLot.lvPark;
    ++economy.record().rukouList.front().lv;
    return true;
}

BuyerMilestones PlayMap(int map, double incomeFloor) {
    EconomyHarness economy(map);
    FactoryModel model(economy);
    const gh::BigInt start = economy.hub().GetMoney();
    if (map == 1) {
        EXPECT_TRUE(TutorialPurchases(economy, model)) << "the first tutorial's purchases";
        std::printf("map 1: the first tutorial spends %s of the %s coins\n",
                    (start - economy.hub().GetMoney()).ToString().c_str(), start.ToString().c_str());
    }
    ScriptedBuyer buyer(economy, model);
    auto m = buyer.Play(gh::BigInt(ConfigManager::newSceneMoney), incomeFloor, 60.0 * kDay);
    EXPECT_FALSE(m.refused) << "a payment the buyer could afford was refused";
    std::printf("map %d: %lld purchases\n", map, static_cast<long long>(m.purchases));
    double last = 0.0;
    for (const auto& [station, t] : m.stationBuilt) {
        std::printf("map %d: station %d at %s (%.1f min after the one before); levels then:", map, station,
                    Clock(t).c_str(), (t - last) / kMinute);
        for (auto lv : m.levelsAtBuild.at(station)) std::printf(" %d", lv);
        auto income = m.incomeAtBuild.find(station);
        if (income != m.incomeAtBuild.end())
            std::printf("; income %.3g/min, +%.0f%% with it; %.0f made a minute (line %.0f, workers in %.0f)",
                        income->second * kMinute, 100.0 * m.buildGain.at(station), m.carsAtBuild.at(station),
                        m.lineAtBuild.at(station), m.workersAtBuild.at(station));
        std::printf("\n");
        last = t;
    }
    if (m.incomeFloorReached)
        std::printf("map %d: %.0f coins a minute from %s\n", map, incomeFloor,
                    Clock(*m.incomeFloorReached).c_str());
    if (m.goalReached) std::printf("map %d: 10^15 coins held at %s\n", map, Clock(*m.goalReached).c_str());
    std::printf("map %d: at the end (level/sub-stage/lines/software):", map);
    for (std::size_t i = 0; i < model.stations.size(); ++i) {
        if (!model.Built(i)) continue;
        const auto& r = model.Record(i);
        std::printf(" %d/%d/%d/%d", r.lvPart, r.idXL, r.liuShuiNum, r.lvRuanJian);
    }
    std::printf("\n");
    return m;
}

// Seconds between one station and the next, from station 2 on.
std::vector<double> Gaps(const BuyerMilestones& m) {
    std::vector<double> gaps;
    double last = 0.0;
    for (const auto& [station, t] : m.stationBuilt) {
        if (station == 1) continue;
        gaps.push_back(t - last);
        last = t;
    }
    return gaps;
}

}  // namespace

TEST(Balance, FirstMapMilestones) {
    const auto m = PlayMap(1, static_cast<double>(ConfigManager::minGetBuChangValue1));
    ASSERT_EQ(m.stationBuilt.size(), 9u) << "every station is built";
    const auto gaps = Gaps(m);
    // The second station (the tutorial prompts at 25000 coins) comes within about two minutes.
    EXPECT_LE(m.stationBuilt.at(2), 2.5 * kMinute);
    for (std::size_t i = 1; i < gaps.size(); ++i) {
        EXPECT_GT(gaps[i], gaps[i - 1]) << "station " << i + 2 << " comes sooner after its predecessor";
        // About 1.4 times the gap before; the third station's follows the tutorial's fixed 25000.
        if (i >= 2) {
            EXPECT_LE(gaps[i], 1.8 * gaps[i - 1]) << "station " << i + 2 << " much later than the trend";
        }
        EXPECT_LE(gaps[i], 65.0 * kMinute) << "station " << i + 2;
    }
    ASSERT_TRUE(m.incomeFloorReached.has_value());
    EXPECT_LE(*m.incomeFloorReached, 2.0 * kMinute) << "the offers' income floor is reached early";
    ASSERT_TRUE(m.goalReached.has_value()) << "the second map's price is reached";
    EXPECT_GE(*m.goalReached, 12.0 * kHour) << "the second map is a long-term goal";
    EXPECT_LE(*m.goalReached, 7.0 * kDay) << "days, not months";
}

TEST(Balance, SecondMapMilestones) {
    const auto m = PlayMap(2, static_cast<double>(ConfigManager::minGetBuChangValue2));
    ASSERT_EQ(m.stationBuilt.size(), 9u);
    const auto gaps = Gaps(m);
    EXPECT_LE(gaps.front(), 5.0 * kMinute);
    for (std::size_t i = 1; i < gaps.size(); ++i) {
        EXPECT_GT(gaps[i], gaps[i - 1]) << "station " << i + 2 << " comes sooner after its predecessor";
        EXPECT_LE(gaps[i], 1.8 * gaps[i - 1]) << "station " << i + 2 << " much later than the trend";
        EXPECT_LE(gaps[i], 90.0 * kMinute) << "station " << i + 2;
    }
    ASSERT_TRUE(m.incomeFloorReached.has_value());
    EXPECT_LE(*m.incomeFloorReached, 5.0 * kMinute);
}

TEST(Balance, ANewStationCatchesUpForNoMoreThanItsPrice) {
    // Each line and software level a new station needs to keep pace with the others costs at most
    // the station itself; dearer ones would make a new station slow the whole line down.
    for (int map : {1, 2}) {
        EconomyHarness economy(map);
        FactoryModel model(economy);
        for (std::size_t i = 1; i < model.stations.size(); ++i) {
            const auto& s = model.stations[i];
            const auto* first = &model.First(i);
            for (int n = 1; n < FactoryModel::kMaxLines; ++n)
                EXPECT_LE(RuleManager::GetUpgradeCanavBuyCost(n, first, first), s.buildCost)
                    << "map " << map << " " << s.name;
            for (int lv = 1; lv < FactoryModel::kMaxSoftware; ++lv)
                EXPECT_LE(RuleManager::GetUpgradeCanavRJCost(lv, first, first), s.buildCost)
                    << "map " << map << " " << s.name;
        }
    }
}

TEST(Balance, NewGameBuysItsFirstUpgradesAtOnce) {
    {
        EconomyHarness economy(1);
        FactoryModel model(economy);
        EXPECT_TRUE(TutorialPurchases(economy, model))
            << "the first tutorial's purchases fit the starting coins";
        EXPECT_LT(economy.hub().GetMoney(), model.stations[1].buildCost)
            << "the second station is still to save for";
    }
    // On both maps the buyer's first purchase needs no waiting.
    for (int map : {1, 2}) {
        EconomyHarness economy(map);
        FactoryModel model(economy);
        ScriptedBuyer buyer(economy, model);
        auto choice = buyer.Best(std::nullopt);
        ASSERT_TRUE(choice.has_value());
        EXPECT_LE(choice->cost, economy.hub().GetMoney()) << "map " << map;
    }
}

TEST(Balance, EveryTaskIsReachedWithinADayOfTheOneBefore) {
    // Played on without a goal: the buyer keeps buying what pays best, the stations count the cars
    // they make, and each task's goal is reached at most a day of play after the one before it.
    for (int map : {1, 2}) {
        EconomyHarness economy(map);
        FactoryModel model(economy);
        if (map == 1) {
            ASSERT_TRUE(TutorialPurchases(economy, model));
        }
        ScriptedBuyer buyer(economy, model);
        const auto m = buyer.Play(gh::BigInt(0), 0.0, 400.0 * kDay);
        const auto tasks = ConfigManager::Instance().config->TaskData.size();
        double before = 0.0, longest = 0.0;
        std::int32_t longestId = 0;
        for (const auto& [id, t] : m.taskReached) {
            if (t - before > longest) {
                longest = t - before;
                longestId = id;
            }
            EXPECT_LE(t - before, 1.0 * kDay) << "map " << map << ": task " << id << " after task " << id - 1;
            before = t;
        }
        std::printf("map %d: tasks 1-%zu reached in %s; the longest wait %s, for task %d\n", map, m.taskReached.size(),
                    Clock(before).c_str(), Clock(longest).c_str(), longestId);
        if (std::getenv("GEARHAVEN_BALANCE_TASKS"))
            for (const auto& [id, t] : m.taskReached) std::printf("map %d: task %d at %.0f s\n", map, id, t);
        for (std::int32_t id : {50, 100, 150, 200, 250, 276, 300, 350, 377})
            if (auto it = m.taskReached.find(id); it != m.taskReached.end())
                std::printf("map %d: task %d at %s\n", map, id, Clock(it->second).c_str());
        EXPECT_EQ(m.taskReached.size(), tasks) << "map " << map << ": every task is reached";
    }
}
