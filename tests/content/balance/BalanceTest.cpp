// Plays both maps' default tables with the scripted buyer and checks the balance targets: the
// first purchases at once, the second station within about two minutes, each further station
// later than the last but within about an hour on the first map, the income floors of the offers,
// and the second map's price within days.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "tests/content/balance/BalanceRules.h"
#include "tests/content/balance/ScriptedBuyer.h"

namespace {

constexpr double kStartCoins = 20000.0;  // a new map record
constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;
constexpr double kDay = 24.0 * kHour;

void LoadMap(int map) {
    ASSERT_TRUE(OxTable::Instance().Init("GameTableK" + std::to_string(map)));
    ConfigManager::Instance().Init();
}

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
// 15, one car-park level and one level of entrance 1. Returns the coins spent.
double TutorialPurchases(FactoryModel& model) {
    double spent = 0.0;
    const Purchase level{PurchaseKind::Level, 0};
    while (model.stations.front().lvPart < ConfigManager::guidMachineNeedUPLevel) {
        spent += model.Cost(level).ToDouble();
        model.Apply(level);
    }
    spent += std::trunc(BalanceRules::TCCUpgradeTccCost(1, 1));
    const auto entrance = ConfigManager::Instance().GetJianZhuConfig("入口1");
    if (entrance) spent += std::trunc(BalanceRules::RuKouUpgradeCost(*entrance, 1));
    return spent;
}

BuyerMilestones PlayMap(int map, double incomeFloor) {
    LoadMap(map);
    FactoryModel model;
    const double tutorial = map == 1 ? TutorialPurchases(model) : 0.0;
    if (map == 1) std::printf("map 1: the first tutorial spends %.0f of the %.0f coins\n", tutorial, kStartCoins);
    ScriptedBuyer buyer(model, kStartCoins - tutorial);
    auto m = buyer.Play(static_cast<double>(ConfigManager::newSceneMoney), incomeFloor, 60.0 * kDay);
    std::printf("map %d: %lld purchases\n", map, static_cast<long long>(m.purchases));
    double last = 0.0;
    for (const auto& [station, t] : m.stationBuilt) {
        std::printf("map %d: station %d built at %s (%.1f min after the one before); levels then:", map, station,
                    Clock(t).c_str(), (t - last) / kMinute);
        for (auto lv : m.levelsAtBuild.at(station)) std::printf(" %d", lv);
        auto income = m.incomeAtBuild.find(station);
        if (income != m.incomeAtBuild.end())
            std::printf("; income then %.3g/min, +%.0f%% with it", income->second * kMinute,
                        100.0 * m.buildGain.at(station));
        std::printf("\n");
        last = t;
    }
    if (m.incomeFloorReached)
        std::printf("map %d: %.0f coins a minute reached at %s\n", map, incomeFloor, Clock(*m.incomeFloorReached).c_str());
    if (m.goalReached)
        std::printf("map %d: 10^15 coins held at %s\n", map, Clock(*m.goalReached).c_str());
    std::printf("map %d: levels at the end:", map);
    for (const auto& s : model.stations)
        std::printf(" %d/%d/%d/%d", s.lvPart, s.idXL, s.liuShuiNum, s.lvRuanJian);
    std::printf("  (level/sub-stage/lines/software)\n");
    return m;
}

// Gaps between station builds, in seconds, from station 2 on.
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
    for (std::size_t i = 1; i < gaps.size(); ++i)
        EXPECT_GT(gaps[i], gaps[i - 1]) << "station " << i + 2 << " comes sooner after its predecessor";
    EXPECT_LE(m.stationBuilt.at(9), 2.0 * kDay);
    ASSERT_TRUE(m.incomeFloorReached.has_value());
    EXPECT_LE(*m.incomeFloorReached, 5.0 * kMinute);
}

TEST(Balance, ANewStationCatchesUpForNoMoreThanItsPrice) {
    // Each line and software level a new station needs to keep pace with the others costs at most
    // the station itself; dearer ones would make a new station slow the whole line down.
    for (int map : {1, 2}) {
        LoadMap(map);
        FactoryModel model;
        for (std::size_t i = 1; i < model.stations.size(); ++i) {
            const auto& s = model.stations[i];
            const auto& first = model.First(s);
            for (int n = 1; n < FactoryModel::kMaxLines; ++n)
                EXPECT_LE(BalanceRules::GetUpgradeCanavBuyCost(n, first), s.buildCost) << "map " << map << " " << s.name;
            for (int lv = 1; lv < FactoryModel::kMaxSoftware; ++lv)
                EXPECT_LE(BalanceRules::GetUpgradeCanavRJCost(lv, first), s.buildCost) << "map " << map << " " << s.name;
        }
    }
}

TEST(Balance, NewGameBuysItsFirstUpgradesAtOnce) {
    LoadMap(1);
    ASSERT_NE(ConfigManager::Instance().GetJianZhuConfig("入口1"), nullptr);
    FactoryModel model;
    const double spent = TutorialPurchases(model);
    EXPECT_LE(spent, kStartCoins) << "the first tutorial's purchases";
    EXPECT_LT(spent, model.stations[1].buildCost.ToDouble()) << "the second station is still to save for";

    // On both maps the buyer's first purchases need no waiting.
    for (int map : {1, 2}) {
        LoadMap(map);
        FactoryModel fresh;
        ScriptedBuyer buyer(fresh, kStartCoins);
        auto choice = buyer.Best(std::nullopt);
        ASSERT_TRUE(choice.has_value());
        EXPECT_LE(choice->cost, kStartCoins) << "map " << map;
    }
}
