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
#include "src/ui/rooms/Canvas_RuKouUI.h"
#include "src/ui/rooms/ItemRukouUI.h"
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

struct Offer {
    gh::BigInt cost;
    std::function<void()> apply;
    bool screenPays = false;  // a screen's button, which takes the coins itself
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
                              }, true});
        if (r->shouHJNum > 0 && r->lv < screen->dataC->maxLV)
            offers.push_back({screen->LevelPrice(), [screen, n] {
                                  screen->ShowRoom(n);
                                  screen->Btn_Rest_Click();
                              }, true});
        if (screen->family().queue && r->shouHJNum > 0 && r->lineNum < screen->maxLineCount)
            offers.push_back({screen->LinePrice(), [screen, n] {
                                  screen->ShowRoom(n);
                                  screen->Btn_Line_Click();
                              }, true});
    }
}

// The entrance screen's offers: its rows' buy and level buttons (a row sets its entrance's line
// length and flow from the level before the buttons tell the world).
void EntranceOffers(Canvas_RuKouUI* screen, std::vector<Offer>& offers) {
    if (!screen || !screen->dataList()) return;
    for (const ItemRukouDomain& e : *screen->dataList()) {
        ItemRukouUI* row = screen->Row(e.idK);
        if (!row || !row->dataC) continue;
        gh::Ref<ItemRukouUI> ref(row);
        if (e.isSHowBtnBuy)
            offers.push_back({row->BuyPrice(), [ref] {
                                  if (ItemRukouUI* r = ref.Get()) r->Btn_Buy_Click();
                              }, true});
        else if (e.lv < row->dataC->maxLV)
            offers.push_back({row->UpgradePrice(), [ref] {
                                  if (ItemRukouUI* r = ref.Get()) r->Btn_Upgrade_Click();
                              }, true});
    }
}

// The car-park screen's offers: a level of spaces, a faster car inflow, a faster walk-in inflow.
void ParkOffers(Canvas_ParkLotUI* screen, std::vector<Offer>& offers) {
    if (!screen || !screen->dataC) return;
    const ParkLotUIDomain* d = screen->data1();
    if (!d) return;
    const JianZhuData* row = screen->dataC.get();
    if (d->lvPark < screen->tccMaxLV)
        offers.push_back({RuleManager::GetTCCUpgradeTccCost(row, d->lvPark), [screen] { screen->Btn_TCW_Click(); }, true});
    if (d->lvEnter < screen->enterCarMaxLV)
        offers.push_back(
            {RuleManager::GetTCCUpgradeEnterCost(row, d->lvEnter), [screen] { screen->Btn_EnterCar_Click(); }, true});
    if (d->lvEnterWoker < screen->enterWorkerMaxLV)
        offers.push_back({RuleManager::GetTCCUpgradeEnterWokerCost(row, d->lvEnterWoker),
                          [screen] { screen->Btn_EnterWoker_Click(); }, true});
}

// A station's level button: one level up, and on to the next stage's row at the stage's last level.
void RaiseStationLevel(ItemUpgradeUIDomain& st, ConfigManager& config) {
    ++st.lvPart;
    auto r = config.GetUpgradeItemData(st.nameDL, st.idXL);
    if (r && st.lvPart >= r->maxLV && config.GetUpgradeItemData(st.nameDL, st.idXL + 1)) ++st.idXL;
}

}  // namespace

void SoakBuyer::BuyEverything(GlobalData& hub) {
    if (!hub.saveDomain) return;
    while (BuildNext(hub, 0.0)) {
    }
    // The stations' levels first, a thousand or so each: paid one by one as the level button does,
    // without going through the whole shop for each.
    ConfigManager& config = ConfigManager::Instance();
    for (auto& [key, s] : hub.saveDomain->upgradeDict) {
        auto first = config.GetUpgradeItemData(s.nameDL, 1);
        auto last = config.GetUpgradeLastItemData(s.nameDL);
        if (!first || !last) continue;
        while (s.lvPart < last->maxLV) {
            auto row = config.GetUpgradeItemData(s.nameDL, s.idXL);
            if (!row) break;
            const gh::BigInt cost =
                EconomyMath::ToCoins(RuleManager::GetUpgradeCanavLVCost(s.lvPart, row.get(), first.get()), "level cost");
            if (hub.GetMoney() < cost) break;
            if (!hub.MinusMoneyK(cost)) {
                ++milestones_.refused;
                break;
            }
            RaiseStationLevel(s, config);
            ++milestones_.purchases;
        }
    }
    while (BuySmall(hub, hub.GetMoney())) {
    }
    lastCoins_ = hub.GetMoney().ToDouble();
    carry_ = 0.0;
}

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
// (through the entrance screen's rows), or a wardrobe level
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
                              [st, &config] { RaiseStationLevel(*st, config); }});
        if (s.lvRuanJian < config.ruanjianLVMax)
            offers.push_back({RuleManager::GetUpgradeCanavRJCost(s.lvRuanJian, row.get(), first.get()), [st] {
                                  ++st->lvRuanJian;
                                  Send("UpdateProgressTime" + std::to_string(st->idDL), "");
                              }});
    }
    EntranceOffers(ScreenOf(CanvasTypeK::RUKOU, Canvas_RuKouUI::Instance), offers);
    if (auto row = config.GetJianZhuConfig("更衣室")) {
        GYSUIDomain& w = map.gysRoomDict[1];
        if (w.lv < row->maxLV)
            offers.push_back({RuleManager::GetGYSLevelUpCost(row.get(), w.lv), [&w] {
                                  ++w.lv;
                                  Send("CreateNewWardrobe", "Wardrobe1");
                              }});
    }
    // The facility screens: lounges and gym rooms (the second map's lounges with queue places) and,
    // when asked, the car park.
    if (rooms) {
        if (hub.saveMultiDomain && hub.saveMultiDomain->sceneNum == 2) {
            RoomOffers(ScreenOf(CanvasTypeK::Canvas_restMap2, Canvas_RestUIMap2::InstanceK), 4, offers);
        } else {
            RoomOffers(ScreenOf(CanvasTypeK::REST, Canvas_restUI::InstanceK), 3, offers);
            RoomOffers(ScreenOf(CanvasTypeK::Canvas_gym, Canvas_GymUI::InstanceK), 2, offers);
        }
    }
    if (carPark) ParkOffers(ScreenOf(CanvasTypeK::PARK, Canvas_ParkLotUI::InstanceK), offers);
    const Offer* best = nullptr;
    for (const Offer& o : offers)
        if (o.cost <= budget && (!best || o.cost < best->cost)) best = &o;
    if (!best) return false;
    if (best->screenPays) {
        const gh::BigInt before = hub.GetMoney();
        best->apply();
        if (best->cost.Sign() > 0 && !(hub.GetMoney() < before)) {
            ++milestones_.refused;
            return false;
        }
    } else {
        if (!hub.MinusMoneyK(best->cost)) {
            ++milestones_.refused;
            return false;
        }
        best->apply();
    }
    ++milestones_.purchases;
    return true;
}
