#include "tests/soak/SoakBuyer.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "src/data/ConfigManager.h"
#include "src/framework/OxMessageT.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"
#include "src/state/RecordManager.h"
#include "src/state/RuleManager.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/rooms/Canvas_ParkLotUI.h"
#include "src/ui/rooms/RoomScreens.h"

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

struct Offer {
    gh::BigInt cost;
    std::function<void()> apply;
};

// A facility screen, made by its first show (and hidden again at once) and then used through the
// calls its buttons make; nullptr while the screen manager refuses to open it.
template <class Screen>
Screen* ScreenOf(CanvasTypeK type, Screen* const& instance) {
    if (!instance) {
        UIManagerK& ui = UIManagerK::Instance();
        if (!ui.Show(type)) return nullptr;
        ui.Hide(type, false, 0.0f);
    }
    Screen* screen = instance;
    if (screen && !screen->isInit) screen->Start();
    return screen;
}

// A room screen's offers for rooms 1..rooms: a unit, a level, and (where sold) a queue place.
void RoomOffers(RoomScreenCore* screen, std::int32_t rooms, std::vector<Offer>& offers) {
    if (!screen) return;
    for (std::int32_t n = 1; n <= rooms; ++n) {
        screen->ShowRoom(n);
        const RestUIDomain* r = screen->data1();
        if (!r || !screen->dataC) continue;
        if (!screen->UnitsFull())
            offers.push_back({screen->UnitPrice(), [screen, n] {
                                  screen->ShowRoom(n);
                                  screen->Btn_Buy_Click();
                              }});
        if (r->shouHJNum > 0 && r->lv < screen->dataC->maxLV)
            offers.push_back({screen->LevelPrice(), [screen, n] {
                                  screen->ShowRoom(n);
                                  screen->Btn_Rest_Click();
                              }});
        if (screen->family().queue && r->shouHJNum > 0 && r->lineNum < screen->maxLineCount)
            offers.push_back({screen->LinePrice(), [screen, n] {
                                  screen->ShowRoom(n);
                                  screen->Btn_Line_Click();
                              }});
    }
}

// The car-park screen's offers: a level of spaces, a faster car inflow, a faster walk-in inflow.
void ParkOffers(Canvas_ParkLotUI* screen, std::vector<Offer>& offers) {
    if (!screen || !screen->dataC) return;
    const ParkLotUIDomain* d = screen->data1();
    if (!d) return;
    const JianZhuData* row = screen->dataC.get();
    if (d->lvPark < screen->tccMaxLV)
        offers.push_back({RuleManager::GetTCCUpgradeTccCost(row, d->lvPark), [screen] { screen->Btn_TCW_Click(); }});
    if (d->lvEnter < screen->enterCarMaxLV)
        offers.push_back(
            {RuleManager::GetTCCUpgradeEnterCost(row, d->lvEnter), [screen] { screen->Btn_EnterCar_Click(); }});
    if (d->lvEnterWoker < screen->enterWorkerMaxLV)
        offers.push_back({RuleManager::GetTCCUpgradeEnterWokerCost(row, d->lvEnterWoker),
                          [screen] { screen->Btn_EnterWoker_Click(); }});
}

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
    // The facility screens: lounges and gym rooms (the second map's lounges with queue places) and,
    // when asked, the first map's car park.
    if (rooms) {
        if (hub.saveMultiDomain && hub.saveMultiDomain->sceneNum == 2) {
            RoomOffers(ScreenOf(CanvasTypeK::Canvas_restMap2, Canvas_RestUIMap2::InstanceK), 4, offers);
        } else {
            RoomOffers(ScreenOf(CanvasTypeK::REST, Canvas_restUI::InstanceK), 3, offers);
            RoomOffers(ScreenOf(CanvasTypeK::Canvas_gym, Canvas_GymUI::InstanceK), 2, offers);
            if (carPark) ParkOffers(ScreenOf(CanvasTypeK::PARK, Canvas_ParkLotUI::InstanceK), offers);
        }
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
