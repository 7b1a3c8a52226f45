#include "tests/content/balance/ScriptedBuyer.h"

#include <algorithm>
#include <limits>

namespace {

// The cheaper of the next line and the next software level of station i, if either is left.
std::optional<Purchase> CheapestSpeedStep(const FactoryModel& model, std::size_t i, double& cost) {
    std::optional<Purchase> step;
    for (auto kind : {PurchaseKind::Line, PurchaseKind::Software}) {
        const Purchase p{kind, i};
        if (!model.CanBuy(p)) continue;
        const double c = model.Cost(p).ToDouble();
        if (!step || c < cost) {
            step = p;
            cost = c;
        }
    }
    return step;
}

}  // namespace

ScriptedBuyer::ScriptedBuyer(FactoryModel& model, double startCoins) : coins(startCoins), model_(model) {}

void ScriptedBuyer::Consider(const FactoryModel& trial, const Purchase& first, double firstCost, double bundleCost,
                             double income, std::optional<double> goal, std::optional<Choice>& best,
                             double& bestScore) const {
    const double gain = trial.IncomePerSecond() - income;
    if (gain <= 0.0) return;
    double score = bundleCost / gain;  // seconds to pay for itself
    if (goal) {
        // Saving for the goal: only what reaches it sooner counts, by how much sooner.
        const double left = std::max(0.0, *goal - coins);
        const double without = left / income;
        const double with = (left + bundleCost) / (income + gain);
        if (with >= without) return;
        score = with - without;
    }
    if (!best || score < bestScore) {
        bestScore = score;
        best = Choice{first, firstCost, gain, bundleCost};
    }
}

std::optional<ScriptedBuyer::Choice> ScriptedBuyer::Best(std::optional<double> goalCoins) const {
    const double income = model_.IncomePerSecond();
    std::optional<Choice> best;
    double bestScore = std::numeric_limits<double>::infinity();
    const std::size_t next = model_.NextToBuild();
    const std::optional<double> goal = next < model_.stations.size() ? std::nullopt : goalCoins;

    // Single purchases.
    for (std::size_t i = 0; i < model_.stations.size(); ++i) {
        for (auto kind : {PurchaseKind::Level, PurchaseKind::Line, PurchaseKind::Software}) {
            const Purchase p{kind, i};
            if (!model_.CanBuy(p)) continue;
            FactoryModel trial = model_;
            const double cost = model_.Cost(p).ToDouble();
            trial.Apply(p);
            Consider(trial, p, cost, cost, income, goal, best, bestScore);
        }
    }

    // A faster line: every station at the slowest rate takes its cheapest line or software step,
    // since the line only speeds up once all of them do.
    const double rate = model_.CarsPerSecond();
    if (rate < FactoryModel::kMaxCarsPerSecond) {
        FactoryModel trial = model_;
        std::optional<Purchase> first;
        double firstCost = 0.0;
        double total = 0.0;
        bool stuck = false;
        while (!stuck && trial.CarsPerSecond() <= rate * 1.000001) {
            for (std::size_t i = 0; i < trial.stations.size() && !stuck; ++i) {
                const auto& s = trial.stations[i];
                if (!s.built || trial.CarsPerSecond(s) > rate * 1.000001) continue;
                double stepCost = 0.0;
                auto step = CheapestSpeedStep(trial, i, stepCost);
                if (!step) {  // this station is at its fastest
                    stuck = true;
                    break;
                }
                if (!first) {
                    first = step;
                    firstCost = stepCost;
                }
                total += stepCost;
                trial.Apply(*step);
            }
        }
        if (first && !stuck) Consider(trial, *first, firstCost, total, income, goal, best, bestScore);
    }

    // The next station, with the lines and software it needs to keep up with the others.
    if (next < model_.stations.size()) {
        const Purchase build{PurchaseKind::Build, next};
        FactoryModel trial = model_;
        const double cost = model_.Cost(build).ToDouble();
        trial.Apply(build);
        double others = FactoryModel::kMaxCarsPerSecond;
        for (std::size_t i = 0; i < trial.stations.size(); ++i)
            if (i != next && trial.stations[i].built) others = std::min(others, trial.CarsPerSecond(trial.stations[i]));
        double total = cost;
        while (trial.CarsPerSecond(trial.stations[next]) < others * 0.999999) {
            double stepCost = 0.0;
            auto step = CheapestSpeedStep(trial, next, stepCost);
            if (!step || stepCost > cost) break;
            total += stepCost;
            trial.Apply(*step);
        }
        Consider(trial, build, cost, total, income, goal, best, bestScore);
    }
    return best;
}

BuyerMilestones ScriptedBuyer::Play(double goalCoins, double incomeFloorPerMinute, double maxSeconds) {
    BuyerMilestones m;
    auto snapshot = [&](std::int32_t station) {
        m.stationBuilt[station] = seconds;
        auto& levels = m.levelsAtBuild[station];
        for (const auto& s : model_.stations)
            if (s.built) levels.push_back(s.lvPart);
    };
    snapshot(model_.stations.front().id);
    auto noteIncome = [&] {
        if (!m.incomeFloorReached && model_.IncomePerSecond() * 60.0 >= incomeFloorPerMinute)
            m.incomeFloorReached = seconds;
    };
    noteIncome();
    while (seconds < maxSeconds) {
        const double income = model_.IncomePerSecond();
        const bool allBuilt = model_.NextToBuild() == model_.stations.size();
        if (allBuilt && coins >= goalCoins) {
            m.goalReached = seconds;
            break;
        }
        auto choice = Best(goalCoins);
        const double price = choice ? choice->cost : 0.0;
        if (!choice || (allBuilt && price >= goalCoins)) {
            // Nothing worth buying, or the goal comes before the coins for the purchase: save up.
            if (!allBuilt || income <= 0.0) break;
            seconds += (goalCoins - coins) / income;
            coins = goalCoins;
            continue;
        }
        if (coins < price) {
            seconds += (price - coins) / income;
            coins = price;
        }
        coins -= price;
        if (choice->first.kind == PurchaseKind::Build) {
            const auto id = model_.stations[choice->first.station].id;
            m.incomeAtBuild[id] = income;
            m.buildGain[id] = choice->gain / income;
        }
        model_.Apply(choice->first);
        ++m.purchases;
        if (choice->first.kind == PurchaseKind::Build) snapshot(model_.stations[choice->first.station].id);
        noteIncome();
    }
    m.endSeconds = seconds;
    return m;
}
