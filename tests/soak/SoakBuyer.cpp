#include "tests/soak/SoakBuyer.h"

#include <algorithm>
#include <functional>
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

constexpr std::int32_t kEntrances = 5;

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
    // Small purchases spend a share of what came in since the last look, each at most a share of the
    // next station's price; the rest is saved for that station.
    const double coins = hub.GetMoney().ToDouble();
    double allowance = std::max(0.0, coins - lastCoins_) * smallShare + carry_;
    const double cap = next ? next->ToDouble() * smallShare : coins;
    for (;;) {
        const double before = hub.GetMoney().ToDouble();
        // The allowance carried over may be more than the purse holds after a station was paid.
        const double budget = std::min({allowance, cap, before});
        if (!BuySmall(hub, gh::BigInt(static_cast<std::int64_t>(budget)))) break;
        allowance -= before - hub.GetMoney().ToDouble();
    }
    carry_ = std::min(allowance, cap);
    lastCoins_ = hub.GetMoney().ToDouble();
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
        lastCoins_ = hub.GetMoney().ToDouble();
        ++milestones_.purchases;
        return true;
    }
    return false;
}

// The cheapest purchase within the budget that a screen offers: a station's line (CreateNew
// "Machine"+n), level or software step (UpdateProgressTime + n), an entrance bought or upgraded
// (CreateNewEntrance, UpdateQueueNum30n, UpdateProgressTime30n), or a wardrobe level
// (CreateNewWardrobe).
bool SoakBuyer::BuySmall(GlobalData& hub, const gh::BigInt& budget) {
    ConfigManager& config = ConfigManager::Instance();
    GameDataDomain& map = *hub.saveDomain;
    struct Offer {
        gh::BigInt cost;
        std::function<void()> apply;
    };
    std::vector<Offer> offers;
    for (auto& [key, s] : map.upgradeDict) {
        auto row = config.GetUpgradeItemData(s.nameDL, s.idXL);
        auto first = config.GetUpgradeItemData(s.nameDL, 1);
        auto last = config.GetUpgradeLastItemData(s.nameDL);
        if (!row || !first || !last) continue;
        ItemUpgradeUIDomain* st = &s;
        if (s.liuShuiNum < config.LiuShuiXianNumMax)
            offers.push_back({RuleManager::GetUpgradeCanavBuyCost(s.liuShuiNum, row.get(), first.get()), [st] {
                                  ++st->liuShuiNum;
                                  Send("CreateNew", "Machine" + std::to_string(st->idDL));
                              }});
        if (s.lvPart < last->maxLV)
            offers.push_back({EconomyMath::ToCoins(RuleManager::GetUpgradeCanavLVCost(s.lvPart, row.get(), first.get()),
                                                   "level cost"),
                              [st, &config] {
                                  ++st->lvPart;
                                  auto r = config.GetUpgradeItemData(st->nameDL, st->idXL);
                                  if (r && st->lvPart >= r->maxLV && config.GetUpgradeItemData(st->nameDL, st->idXL + 1))
                                      ++st->idXL;
                              }});
        if (s.lvRuanJian < config.ruanjianLVMax)
            offers.push_back({RuleManager::GetUpgradeCanavRJCost(s.lvRuanJian, row.get(), first.get()), [st] {
                                  ++st->lvRuanJian;
                                  Send("UpdateProgressTime" + std::to_string(st->idDL), "");
                              }});
    }
    for (std::size_t i = 0; i < map.rukouList.size(); ++i) {
        ItemRukouDomain& e = map.rukouList[i];
        auto row = config.GetJianZhuConfig("入口" + std::to_string(e.idK));
        if (!row) continue;
        const std::int32_t id = e.idK;
        if (e.isSHowBtnBuy) {
            offers.push_back({RuleManager::GetRuKouBuyCost(row.get(), e.lv), [&map, i, id] {
                                  Send("CreateNewEntrance", "Entrance");
                                  map.rukouList[i].isSHowBtnBuy = false;
                                  map.rukouList[i].isSHowBtnUpgrade = true;
                                  if (id < kEntrances) {
                                      ItemRukouDomain next;
                                      next.idK = id + 1;
                                      next.isSHowBtnBuy = next.isSHowBtnUpgrade = true;
                                      map.rukouList.push_back(next);
                                  }
                                  Send("UpdateQueueNum30" + std::to_string(id), "");
                              }});
        } else if (e.lv < row->maxLV) {
            offers.push_back({RuleManager::GetRuKouUpgradeCost(row.get(), e.lv), [&map, i, id] {
                                  ++map.rukouList[i].lv;
                                  Send("UpdateProgressTime30" + std::to_string(id), "");
                                  Send("UpdateQueueNum30" + std::to_string(id), "");
                              }});
        }
    }
    if (auto row = config.GetJianZhuConfig("更衣室")) {
        GYSUIDomain& w = map.gysRoomDict[1];
        if (w.lv < row->maxLV)
            offers.push_back({RuleManager::GetGYSLevelUpCost(row.get(), w.lv), [&w] {
                                  ++w.lv;
                                  Send("CreateNewWardrobe", "Wardrobe1");
                              }});
    }
    const Offer* best = nullptr;
    for (const Offer& o : offers)
        if (o.cost <= budget && (!best || o.cost < best->cost)) best = &o;
    if (!best) return false;
    if (!hub.MinusMoneyK(best->cost)) {
        ++milestones_.refused;
        return false;
    }
    best->apply();
    ++milestones_.purchases;
    return true;
}
