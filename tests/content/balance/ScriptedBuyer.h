#pragma once
// A player who always makes the best-value purchase: of everything on offer, the one that pays for
// itself soonest (coins / income gained), waiting for the coins when they are short. Since the line
// runs at its slowest station's pace, two purchases are judged together with what they need: a
// faster line is the cheapest line or software step of every slowest station at once, and a new
// station comes with the lines and software it needs to keep up with the others (as long as each
// of those costs no more than the station). Once every station is built the buyer saves for a goal
// and buys only what brings the goal nearer. Coins are the hub's purse: the line's income is added
// with AddMoneyK as time passes and every purchase is paid with MinusMoneyK.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/platform/BigInt.h"
#include "tests/content/balance/FactoryModel.h"

struct BuyerMilestones {
    std::map<std::int32_t, double> stationBuilt;                      // station number -> seconds of play
    std::map<std::int32_t, std::vector<std::int32_t>> levelsAtBuild;  // the built stations' levels then
    std::map<std::int32_t, double> incomeAtBuild;  // coins a second just before the station was built
    std::map<std::int32_t, double> buildGain;      // share of that income the station adds, up to speed
    // Vehicles a minute made, the line alone could make, and workers a minute coming in, just before
    // the station was built.
    std::map<std::int32_t, double> carsAtBuild, lineAtBuild, workersAtBuild;
    std::optional<double> incomeFloorReached;      // first second with that income per minute
    std::optional<double> goalReached;             // seconds until the coins reached the goal
    std::map<std::int32_t, double> taskReached;    // task id -> seconds when tasks 1..id all held
    double endSeconds = 0.0;
    std::int64_t purchases = 0;
    bool refused = false;  // a payment the buyer could afford was refused
};

class ScriptedBuyer {
public:
    ScriptedBuyer(EconomyHarness& economy, FactoryModel& model);

    // Plays until the goal's coins are held (after every station is built) or maxSeconds pass; with
    // a goal of 0, buys the best-paying purchase until every task is reached, maxSeconds pass or
    // nothing is left to buy.
    BuyerMilestones Play(const gh::BigInt& goalCoins, double incomeFloorPerMinute, double maxSeconds);

    // The purchase the buyer makes next.
    struct Choice {
        Purchase first;
        gh::BigInt cost;    // of the first purchase alone
        double gain = 0.0;  // income per second the whole look-ahead adds
        double bundleCost = 0.0;
    };
    std::optional<Choice> Best(std::optional<double> goalCoins);

    double seconds = 0.0;

private:
    void Consider(const Purchase& first, const gh::BigInt& firstCost, double bundleCost, double income,
                  std::optional<double> goal, std::optional<Choice>& best, double& bestScore) const;

    EconomyHarness& economy_;
    FactoryModel& model_;
};
