#include "tests/content/balance/ScriptedBuyer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "src/data/ConfigManager.h"
#include "src/state/TaskManager.h"

namespace {

// The cheapest of `steps` the model can still buy, its cost in `cost`.
template <class Steps>
std::optional<Purchase> CheapestOf(const FactoryModel& model, const Steps& steps, gh::BigInt& cost) {
    std::optional<Purchase> step;
    for (const Purchase& p : steps) {
        if (!model.CanBuy(p)) continue;
        gh::BigInt c = model.Cost(p);
        if (!step || c < cost) {
            step = p;
            cost = c;
        }
    }
    return step;
}

// The cheaper of the next line and the next software level of station i, if either is left.
std::optional<Purchase> CheapestSpeedStep(const FactoryModel& model, std::size_t i, gh::BigInt& cost) {
    const Purchase steps[] = {{PurchaseKind::Line, i}, {PurchaseKind::Software, i}};
    return CheapestOf(model, steps, cost);
}

// The cheapest step towards more workers: an entrance (bought or levelled) when the entrances hold
// the stream back, else the cheaper of the car park's two inflows.
std::optional<Purchase> CheapestWorkerStep(const FactoryModel& model, gh::BigInt& cost) {
    std::vector<Purchase> steps;
    if (model.EntranceWorkersPerSecond() <= model.ArrivingWorkersPerSecond() * 1.000001)
        for (std::size_t e = 0; e < model.Entrances(); ++e) steps.push_back({PurchaseKind::Entrance, e});
    if (model.ArrivingWorkersPerSecond() <= model.EntranceWorkersPerSecond() * 1.000001) {
        steps.push_back({PurchaseKind::CarInflow, 0});
        steps.push_back({PurchaseKind::WalkInflow, 0});
    }
    return CheapestOf(model, steps, cost);
}

}  // namespace

ScriptedBuyer::ScriptedBuyer(EconomyHarness& economy, FactoryModel& model)
    : economy_(economy), model_(model) {}

void ScriptedBuyer::Consider(const Purchase& first, const gh::BigInt& firstCost, double bundleCost,
                             double income, std::optional<double> goal, std::optional<Choice>& best,
                             double& bestScore) const {
    const double gain = model_.IncomePerSecond() - income;  // the model stands after the purchases
    if (gain <= 0.0) return;
    double score = bundleCost / gain;  // seconds to pay for itself
    if (goal) {
        // Saving for the goal: only what reaches it sooner counts, by how much sooner.
        const double left = std::max(0.0, *goal - economy_.hub().GetMoney().ToDouble());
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

std::optional<ScriptedBuyer::Choice> ScriptedBuyer::Best(std::optional<double> goalCoins) {
    const double income = model_.IncomePerSecond();
    std::optional<Choice> best;
    double bestScore = std::numeric_limits<double>::infinity();
    const std::size_t next = model_.NextToBuild();
    const std::optional<double> goal = next < model_.stations.size() ? std::nullopt : goalCoins;
    const auto saved = model_.Save();

    // Single purchases.
    std::vector<Purchase> singles;
    for (std::size_t i = 0; i < model_.stations.size(); ++i)
        for (auto kind : {PurchaseKind::Level, PurchaseKind::Line, PurchaseKind::Software}) singles.push_back({kind, i});
    if (model_.workerLimit) {
        for (std::size_t e = 0; e < model_.Entrances(); ++e) singles.push_back({PurchaseKind::Entrance, e});
        singles.push_back({PurchaseKind::CarInflow, 0});
        singles.push_back({PurchaseKind::WalkInflow, 0});
    }
    for (const Purchase& p : singles) {
        if (!model_.CanBuy(p)) continue;
        const gh::BigInt cost = model_.Cost(p);
        model_.Apply(p);
        Consider(p, cost, cost.ToDouble(), income, goal, best, bestScore);
        model_.Restore(saved);
    }

    // A faster line: every station at the slowest rate takes its cheapest line or software step,
    // since the line only speeds up once all of them do; and while the workers' visits hold the
    // line back, more workers too.
    const double rate = model_.CarsPerSecond();
    if (rate < FactoryModel::kMaxCarsPerSecond) {
        std::optional<Purchase> first;
        gh::BigInt firstCost;
        double total = 0.0;
        bool stuck = false;
        auto take = [&](const Purchase& step, const gh::BigInt& stepCost) {
            if (!first) {
                first = step;
                firstCost = stepCost;
            }
            total += stepCost.ToDouble();
            model_.Apply(step);
        };
        while (!stuck && model_.CarsPerSecond() <= rate * 1.000001) {
            const bool lineBound = model_.LineCarsPerSecond() <= rate * 1.000001;
            for (std::size_t i = 0; lineBound && i < model_.stations.size() && !stuck; ++i) {
                if (!model_.Built(i) || model_.CarsPerSecond(i) > rate * 1.000001) continue;
                gh::BigInt stepCost;
                auto step = CheapestSpeedStep(model_, i, stepCost);
                if (!step) {  // this station is at its fastest
                    stuck = true;
                    break;
                }
                take(*step, stepCost);
            }
            if (stuck || lineBound) continue;
            gh::BigInt stepCost;
            auto step = CheapestWorkerStep(model_, stepCost);
            if (!step) {  // no more workers to be had
                stuck = true;
                break;
            }
            take(*step, stepCost);
        }
        if (first && !stuck) Consider(*first, firstCost, total, income, goal, best, bestScore);
        model_.Restore(saved);
    }

    // The next station, with the lines and software it needs to keep up with the others.
    if (next < model_.stations.size()) {
        const Purchase build{PurchaseKind::Build, next};
        const gh::BigInt cost = model_.Cost(build);
        double others = FactoryModel::kMaxCarsPerSecond;
        for (std::size_t i = 0; i < model_.stations.size(); ++i)
            if (model_.Built(i)) others = std::min(others, model_.CarsPerSecond(i));
        model_.Apply(build);
        double total = cost.ToDouble();
        while (model_.CarsPerSecond(next) < others * 0.999999) {
            gh::BigInt stepCost;
            auto step = CheapestSpeedStep(model_, next, stepCost);
            if (!step || stepCost > cost) break;
            total += stepCost.ToDouble();
            model_.Apply(*step);
        }
        Consider(build, cost, total, income, goal, best, bestScore);
        model_.Restore(saved);
    }
    return best;
}

BuyerMilestones ScriptedBuyer::Play(const gh::BigInt& goalCoins, double incomeFloorPerMinute,
                                    double maxSeconds) {
    BuyerMilestones m;
    GlobalData& hub = economy_.hub();
    auto snapshot = [&](std::int32_t station) {
        m.stationBuilt[station] = seconds;
        auto& levels = m.levelsAtBuild[station];
        for (std::size_t i = 0; i < model_.stations.size(); ++i)
            if (model_.Built(i)) levels.push_back(model_.Record(i).lvPart);
    };
    snapshot(model_.stations.front().id);
    auto noteIncome = [&] {
        if (!m.incomeFloorReached && model_.IncomePerSecond() * 60.0 >= incomeFloorPerMinute)
            m.incomeFloorReached = seconds;
    };
    // The task list: the first task whose goal the record does not reach yet. Room tasks are not
    // played (the model buys no rooms): they count as reached with the task before them.
    std::vector<const TaskData*> tasks;
    for (const auto& t : ConfigManager::Instance().config->TaskData) tasks.push_back(t.get());
    std::sort(tasks.begin(), tasks.end(), [](const TaskData* a, const TaskData* b) { return a->ID < b->ID; });
    std::size_t reached = 0;
    auto noteTasks = [&] {
        for (float progress = 0.0f; reached < tasks.size(); ++reached) {
            const std::string& des = tasks[reached]->TaskDes;
            const bool room = des.find("休息室") != std::string::npos || des.find("健身房") != std::string::npos;
            if (!room && !TaskManager::IsDone(tasks[reached], progress)) break;
            m.taskReached[tasks[reached]->ID] = seconds;
        }
    };
    // Time passes: the line's income goes into the purse and every built station counts the cars.
    std::vector<double> made(model_.stations.size(), 0.0);
    auto earn = [&](const gh::BigInt& target, double income) {
        const gh::BigInt short_ = target - hub.GetMoney();
        if (short_ <= 0) return;
        const double dt = short_.ToDouble() / income;
        seconds += dt;
        hub.AddMoneyK(short_);
        const double cars = model_.CarsPerSecond() * dt;
        for (std::size_t i = 0; i < model_.stations.size(); ++i) {
            if (!model_.Built(i)) continue;
            made[i] += cars;
            model_.SetMade(i, made[i]);
        }
        noteTasks();
    };
    const bool toGoal = goalCoins > 0;
    const double goal = goalCoins.ToDouble();
    noteIncome();
    noteTasks();
    while (seconds < maxSeconds) {
        const double income = model_.IncomePerSecond();
        const bool allBuilt = model_.NextToBuild() == model_.stations.size();
        if (toGoal && allBuilt && hub.GetMoney() >= goalCoins) {
            m.goalReached = seconds;
            break;
        }
        auto choice = Best(toGoal ? std::optional<double>(goal) : std::nullopt);
        if (!toGoal && (!choice || reached == tasks.size())) break;  // everything bought, or every task reached
        if (!choice || (toGoal && allBuilt && choice->cost >= goalCoins)) {
            // Nothing worth buying, or the goal comes before the coins for the purchase: save up.
            if (!allBuilt || income <= 0.0) break;
            earn(goalCoins, income);
            continue;
        }
        earn(choice->cost, income);
        if (choice->first.kind == PurchaseKind::Build) {
            const auto id = model_.stations[choice->first.station].id;
            m.incomeAtBuild[id] = income;
            m.buildGain[id] = choice->gain / income;
            m.carsAtBuild[id] = model_.CarsPerSecond() * 60.0;
            m.lineAtBuild[id] = model_.LineCarsPerSecond() * 60.0;
            m.workersAtBuild[id] = model_.WorkersPerSecond() * 60.0;
        }
        if (!hub.MinusMoneyK(choice->cost)) {
            m.refused = true;
            break;
        }
        model_.Apply(choice->first);
        ++m.purchases;
        if (choice->first.kind == PurchaseKind::Build) snapshot(model_.stations[choice->first.station].id);
        noteIncome();
        noteTasks();
    }
    m.endSeconds = seconds;
    return m;
}
