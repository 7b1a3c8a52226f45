#include "tests/soak/SoakBuyer.h"

#include <algorithm>
#include <optional>

#include "src/data/ConfigManager.h"
#include "src/framework/OxMessageT.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"

namespace {

struct BuildRow {
    std::int32_t id = 0;
    std::string name;
    gh::BigInt cost;
};

std::vector<BuildRow> BuildRows() {
    std::vector<BuildRow> rows;
    for (const auto& row : ConfigManager::Instance().config->BuildCanavsConfigData)
        rows.push_back({row->id, row->nameK, gh::BigInt::Parse(row->cost)});
    std::sort(rows.begin(), rows.end(), [](const BuildRow& a, const BuildRow& b) { return a.id < b.id; });
    return rows;
}

void Send(const std::string& key, const std::string& text) { Oxbow::OxMessageT::Instance().SendMessage_M(key, text); }

}  // namespace

void SoakBuyer::Step(GlobalData& hub, double seconds) {
    if (!hub.saveDomain) return;
    if (BuildNext(hub, seconds)) return;
    // The next station's price caps what the smaller purchases may cost.
    std::optional<gh::BigInt> next;
    for (const BuildRow& row : BuildRows()) {
        auto it = hub.saveDomain->buildDict.find(row.id);
        if (it == hub.saveDomain->buildDict.end() || !it->second.isBuildDone) {
            next = row.cost;
            break;
        }
    }
    // Small purchases spend at most a share of the coins held, each at most a share of the next station.
    const double coins = hub.GetMoney().ToDouble();
    double allowance = coins * smallShare;
    const double cap = next ? next->ToDouble() * smallShare : coins;
    for (;;) {
        const double before = hub.GetMoney().ToDouble();
        if (!BuySmall(hub, gh::BigInt(static_cast<std::int64_t>(std::min(allowance, cap))))) break;
        allowance -= before - hub.GetMoney().ToDouble();
    }
}

// The build screen's purchase: pay, open the level, mark the slot built, give the station its record,
// widen the camera.
bool SoakBuyer::BuildNext(GlobalData& hub, double seconds) {
    GameDataDomain& map = *hub.saveDomain;
    for (const BuildRow& row : BuildRows()) {
        ItemBuildUIDomain& slot = map.buildDict[row.id];
        if (slot.isBuildDone) continue;
        if (!slot.isCanClick && row.id != 1) return false;
        if (hub.GetMoney() < row.cost) return false;
        if (!hub.MinusMoneyK(row.cost)) {
            ++milestones_.refused;
            return false;
        }
        Send("switchLevel", std::to_string(row.id));
        slot.isBuildDone = true;
        if (auto next = map.buildDict.find(row.id + 1); next != map.buildDict.end()) next->second.isCanClick = true;
        bool has = false;
        for (const auto& [key, station] : map.upgradeDict) has |= station.nameDL == row.name;
        if (!has)
            map.upgradeDict.insert_or_assign(static_cast<std::int32_t>(map.upgradeDict.size()) + 1,
                                             ItemUpgradeUIDomain::NewStation(row.name, row.id, 1));
        Send("CameraMoveBounds", "");
        milestones_.stationBuilt[row.id] = seconds;
        ++milestones_.purchases;
        return true;
    }
    return false;
}

// The station screen's cheapest purchase within the budget: a line (CreateNew "Machine"+n), a level,
// or a software step (UpdateProgressTime + n).
bool SoakBuyer::BuySmall(GlobalData& hub, const gh::BigInt& budget) {
    ConfigManager& config = ConfigManager::Instance();
    struct Offer {
        ItemUpgradeUIDomain* station = nullptr;
        int kind = 0;  // 0 line, 1 level, 2 software
        gh::BigInt cost;
    };
    std::optional<Offer> best;
    for (auto& [key, s] : hub.saveDomain->upgradeDict) {
        auto row = config.GetUpgradeItemData(s.nameDL, s.idXL);
        auto first = config.GetUpgradeItemData(s.nameDL, 1);
        auto last = config.GetUpgradeLastItemData(s.nameDL);
        if (!row || !first || !last) continue;
        std::vector<Offer> offers;
        if (s.liuShuiNum < config.LiuShuiXianNumMax)
            offers.push_back({&s, 0, RuleManager::GetUpgradeCanavBuyCost(s.liuShuiNum, row.get(), first.get())});
        if (s.lvPart < last->maxLV)
            offers.push_back({&s, 1, EconomyMath::ToCoins(RuleManager::GetUpgradeCanavLVCost(s.lvPart, row.get(),
                                                                                              first.get()),
                                                          "level cost")});
        if (s.lvRuanJian < config.ruanjianLVMax)
            offers.push_back({&s, 2, RuleManager::GetUpgradeCanavRJCost(s.lvRuanJian, row.get(), first.get())});
        for (const Offer& o : offers)
            if (o.cost <= budget && (!best || o.cost < best->cost)) best = o;
    }
    if (!best) return false;
    if (!hub.MinusMoneyK(best->cost)) {
        ++milestones_.refused;
        return false;
    }
    ItemUpgradeUIDomain& s = *best->station;
    switch (best->kind) {
        case 0:
            ++s.liuShuiNum;
            Send("CreateNew", "Machine" + std::to_string(s.idDL));
            break;
        case 1: {
            ++s.lvPart;
            auto row = config.GetUpgradeItemData(s.nameDL, s.idXL);
            if (row && s.lvPart >= row->maxLV && config.GetUpgradeItemData(s.nameDL, s.idXL + 1)) ++s.idXL;
            break;
        }
        default:
            ++s.lvRuanJian;
            Send("UpdateProgressTime" + std::to_string(s.idDL), "");
            break;
    }
    ++milestones_.purchases;
    return true;
}
