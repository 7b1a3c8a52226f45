/*
 * Shows the car park's three levels and sells upgrades for them. Start hooks the buttons and loads
 * the building row and the top levels; UpdateUI redraws texts and prices from the saved record.
 * Each frame Update picks up a changed car count, then refreshes the affordability tint and the
 * top-level marks. A click checks the level, takes the coins, raises the saved level, redraws and
 * tells the world by message.
 */
#include "src/ui/rooms/Canvas_ParkLotUI.h"

#include <algorithm>

#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxNumber.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"
#include "src/ui/rooms/ScreenBits.h"

using namespace screen_bits;

namespace {

// A maximum-level row's level; 0 (logged) when the row is missing.
std::int32_t MaxLevel(std::string_view name) {
    const auto& table = OxTable::Instance().GameTable;
    if (table)
        if (auto row = FindRow(table->ConfigMaxLvDataBynameK, name)) return row->MaxLv;
    gh::Log::Warning("Canvas_ParkLotUI: no maximum-level row " + std::string(name) + "; that level stays at its top");
    // With 0 as the maximum, the "level >= maximum" tests hold for every level from 0 up, so
    // nothing is sold for that row.
    return 0;
}

void Send(TypeOfMessage key, std::string_view text) {
    Oxbow::OxMessageT::Instance().SendMessage(key, text);
}

}  // namespace

void Canvas_ParkLotUI::Awake() {
    InstanceK = this;
    SetShown(sliderEF, false);
}

void Canvas_ParkLotUI::OnDestroy() {
    // The test keeps an older screen, destroyed late, from clearing the pointer of a newer one.
    if (InstanceK == this) InstanceK = nullptr;
}

// The pointer leads into the save itself, so raising a level through it changes the saved state
// directly. It is fetched anew on each use rather than kept, because the save object may be absent
// or replaced.
ParkLotUIDomain* Canvas_ParkLotUI::data1() const {
    GlobalData* hub = GlobalData::Instance;
    return hub && hub->saveDomain ? &hub->saveDomain->parkLot : nullptr;
}

void Canvas_ParkLotUI::Start() {
    // Update and the click handlers also call Start when it has not run yet. Without this guard
    // the listeners would be added twice and one click would buy two levels.
    if (isInit) return;
    isInit = true;
    if (gh::Button* b = btnUpgradeTCC.Get()) b->onClick.AddListener(this, [this] { Btn_TCW_Click(); });
    if (gh::Button* b = btnUpgradeEnterCar.Get()) b->onClick.AddListener(this, [this] { Btn_EnterCar_Click(); });
    if (gh::Button* b = btnUpgradeEnterWoker.Get()) b->onClick.AddListener(this, [this] { Btn_EnterWoker_Click(); });
    dataC = ConfigManager::Instance().GetJianZhuConfig("停车场");
    if (!dataC) gh::Log::Warning("Canvas_ParkLotUI: no building row 停车场; the car park shows nothing");
    // The maximums must be loaded before UpdateUI, which uses the car-space one for the right-hand
    // label and the bar.
    tccMaxLV = MaxLevel("停车场");
    enterCarMaxLV = MaxLevel("停车场车流量");
    enterWorkerMaxLV = MaxLevel("停车场人流量");
    UpdateUI();
}

void Canvas_ParkLotUI::UpdateUI() {
    ParkLotUIDomain* d = data1();
    if (!dataC || !d) return;
    SetText(txtLVLeft, std::to_string(d->lvPark));
    SetText(txtLVRight, std::to_string(tccMaxLV));
    // Level 1 shows an empty bar rather than a first slice, and a maximum of 0 or less is caught
    // before the division. Level 5 of 20 gives 0.25; the casts keep the division from being cut to
    // a whole number.
    if (gh::Slider* s = slider3.Get())
        s->SetValue(d->lvPark == 1 || tccMaxLV <= 0 ? 0.0f
                                                    : static_cast<float>(d->lvPark) / static_cast<float>(tccMaxLV));
    const std::int32_t spaces = RuleManager::GetTCCTCW(d->lvPark);
    // Keeps the shown count within the spaces: 15 cars with 12 spaces show as 12. The inner max is
    // needed because std::clamp is undefined when its upper bound is below the lower one.
    usedCarNum = std::clamp(usedCarNum, 0, std::max(spaces, 0));
    SetText(txtTCWAll, std::to_string(spaces));
    SetText(txtused, std::to_string(usedCarNum));
    const std::string perMinute = "/" + Localized(LocalEnum::Parkmin);
    SetText(txtEnterTime, FloatText(RuleManager::GetTCCEnterTime(d->lvEnter)) + perMinute);
    SetText(txtWorkerTime, FloatText(RuleManager::GetTCCWorkerTime(d->lvEnterWoker)) + perMinute);
    SetText(txtUpgradeTCC, Oxbow::OxNumber::serializeNumber(RuleManager::GetTCCUpgradeTccCost(dataC.get(), d->lvPark)));
    SetText(txtUpgradeEnterCar,
            Oxbow::OxNumber::serializeNumber(RuleManager::GetTCCUpgradeEnterCost(dataC.get(), d->lvEnter)));
    SetText(txtUpgradeEnteWorker,
            Oxbow::OxNumber::serializeNumber(RuleManager::GetTCCUpgradeEnterWokerCost(dataC.get(), d->lvEnterWoker)));
}

void Canvas_ParkLotUI::Update() {
    if (!isInit) Start();
    // The texts are redrawn only when the game's count differs from the last one seen, not every
    // frame.
    if (GlobalData* hub = GlobalData::Instance; hub && hub->usedCarNum != usedCarNum) {
        usedCarNum = hub->usedCarNum;
        UpdateUI();
    }
    // Coins can change without this screen being told, so the tint is checked each frame. The
    // top-level check comes second, so its disabling is applied last.
    CheckMoneyEnough();
    CheckIsMax();
}

void Canvas_ParkLotUI::CheckMoneyEnough() {
    GlobalData* hub = GlobalData::Instance;
    ParkLotUIDomain* d = data1();
    if (!hub || !d) return;
    const gh::BigInt coins = hub->GetMoneyInt();
    // Having exactly the price counts as enough. Each price depends on the current level, so it is
    // worked out again here.
    Tint(btnUpgradeTCC, coins >= RuleManager::GetTCCUpgradeTccCost(dataC.get(), d->lvPark));
    Tint(btnUpgradeEnterCar, coins >= RuleManager::GetTCCUpgradeEnterCost(dataC.get(), d->lvEnter));
    Tint(btnUpgradeEnterWoker, coins >= RuleManager::GetTCCUpgradeEnterWokerCost(dataC.get(), d->lvEnterWoker));
}

void Canvas_ParkLotUI::CheckIsMax() {
    ParkLotUIDomain* d = data1();
    if (!d) return;
    // The done mark follows the level both ways, but the button is only ever switched off here.
    auto mark = [](const gh::Ref<gh::SceneObject>& done, const gh::Ref<gh::Button>& button, bool top) {
        SetShown(done, top);
        if (top) Disable(button);
    };
    mark(objBtnEnterCarDone, btnUpgradeEnterCar, d->lvEnter >= enterCarMaxLV);
    mark(objBtnTccDone, btnUpgradeTCC, d->lvPark >= tccMaxLV);
    mark(objBtnEnterWokerDone, btnUpgradeEnterWoker, d->lvEnterWoker >= enterWorkerMaxLV);
}

void Canvas_ParkLotUI::Btn_TCW_Click() {
    if (!isInit) Start();
    GlobalData* hub = GlobalData::Instance;
    ParkLotUIDomain* d = data1();
    if (!hub || !d) return;
    // Tested before paying, so that a click at the top level costs nothing.
    if (d->lvPark >= tccMaxLV) return;
    // The price is that of the level held before the raise. When the payment is refused, the level
    // and the world stay unchanged.
    if (!hub->MinusMoneyK(RuleManager::GetTCCUpgradeTccCost(dataC.get(), d->lvPark))) return;
    // The bar flashes while the tutorial is not over.
    if (!hub->saveDomain->guidDomain.isOverGuid)
        if (gh::Image* flash = sliderEF.Get(); flash && !flash->gameObject()->activeSelf()) {
            // The activeSelf test above means further clicks during the flash neither restart it
            // nor book a second hide; it ends five seconds after the click that began it.
            flash->gameObject()->SetActive(true);
            Invoke("HideSliderEF", 5.0f);
        }
    // Raised before the redraw and the messages, so that listeners reading the record find the new
    // level.
    d->lvPark += 1;
    UpdateUI();
    // This tests the new level: going from 1 to 2 sends "Parking2", going from 4 to 5 sends
    // "ParkOpen2", and from 6 on neither is sent. The targets message below follows every
    // purchase.
    if (d->lvPark == 5)
        Send(TypeOfMessage::CreateNewParkOpen, "ParkOpen2");
    else if (d->lvPark >= 2 && d->lvPark <= 4)
        Send(TypeOfMessage::CreateNewParkArea, "Parking2");
    Send(TypeOfMessage::UpdateCarParkTargets, "");
    StarAndCircle(btnUpgradeTCC, imgTCWEF);
}

void Canvas_ParkLotUI::Btn_EnterCar_Click() {
    if (!isInit) Start();
    GlobalData* hub = GlobalData::Instance;
    ParkLotUIDomain* d = data1();
    if (!hub || !d) return;
    // Same order as the space upgrade: limit, payment, level, redraw, message. Only the car
    // inflow's level and price are involved.
    if (d->lvEnter >= enterCarMaxLV) return;
    if (!hub->MinusMoneyK(RuleManager::GetTCCUpgradeEnterCost(dataC.get(), d->lvEnter))) return;
    d->lvEnter += 1;
    UpdateUI();
    Send(TypeOfMessage::CarSpawnTime, "");
    StarAndCircle(btnUpgradeEnterCar, imgEnterCarEF);
}

void Canvas_ParkLotUI::Btn_EnterWoker_Click() {
    if (!isInit) Start();
    GlobalData* hub = GlobalData::Instance;
    ParkLotUIDomain* d = data1();
    if (!hub || !d) return;
    // The worker inflow has its own maximum and price, so it can be at its top while the other two
    // are still on sale.
    if (d->lvEnterWoker >= enterWorkerMaxLV) return;
    if (!hub->MinusMoneyK(RuleManager::GetTCCUpgradeEnterWokerCost(dataC.get(), d->lvEnterWoker))) return;
    d->lvEnterWoker += 1;
    UpdateUI();
    Send(TypeOfMessage::PassengerSpawnTime, "");
    StarAndCircle(btnUpgradeEnterWoker, imgEnterWokerEF);
}

void Canvas_ParkLotUI::SetUsedTCW(std::int32_t num) {
    // This count is separate from usedCarNum but shares its label, so the next UpdateUI writes
    // usedCarNum over it.
    used += num;
    SetText(txtused, std::to_string(used));
}

// Run by name from the Invoke in Btn_TCW_Click, so the name in Describe has to stay the same as
// the one used there.
void Canvas_ParkLotUI::HideSliderEF() {
    SetShown(sliderEF, false);
}

void Canvas_ParkLotUI::Describe(gh::TypeBuilder<Canvas_ParkLotUI>& t) {
    t.Field("txtTCWAll", &Canvas_ParkLotUI::txtTCWAll)
        .Field("txtused", &Canvas_ParkLotUI::txtused)
        .Field("txtEnterTime", &Canvas_ParkLotUI::txtEnterTime)
        .Field("txtWorkerTime", &Canvas_ParkLotUI::txtWorkerTime)
        .Field("txtLVLeft", &Canvas_ParkLotUI::txtLVLeft)
        .Field("txtLVRight", &Canvas_ParkLotUI::txtLVRight)
        .Field("txtUpgradeTCC", &Canvas_ParkLotUI::txtUpgradeTCC)
        .Field("txtUpgradeEnterCar", &Canvas_ParkLotUI::txtUpgradeEnterCar)
        .Field("txtUpgradeEnteWorker", &Canvas_ParkLotUI::txtUpgradeEnteWorker)
        .Field("btnUpgradeTCC", &Canvas_ParkLotUI::btnUpgradeTCC)
        .Field("btnUpgradeEnterCar", &Canvas_ParkLotUI::btnUpgradeEnterCar)
        .Field("btnUpgradeEnterWoker", &Canvas_ParkLotUI::btnUpgradeEnterWoker)
        .Field("objBtnTccDone", &Canvas_ParkLotUI::objBtnTccDone)
        .Field("objBtnEnterCarDone", &Canvas_ParkLotUI::objBtnEnterCarDone)
        .Field("objBtnEnterWokerDone", &Canvas_ParkLotUI::objBtnEnterWokerDone)
        .Field("slider3", &Canvas_ParkLotUI::slider3)
        .Field("imgTCWEF", &Canvas_ParkLotUI::imgTCWEF)
        .Field("imgEnterCarEF", &Canvas_ParkLotUI::imgEnterCarEF)
        .Field("imgEnterWokerEF", &Canvas_ParkLotUI::imgEnterWokerEF)
        .Field("sliderEF", &Canvas_ParkLotUI::sliderEF)
        .Method("Btn_TCW_Click", &Canvas_ParkLotUI::Btn_TCW_Click)
        .Method("Btn_EnterCar_Click", &Canvas_ParkLotUI::Btn_EnterCar_Click)
        .Method("Btn_EnterWoker_Click", &Canvas_ParkLotUI::Btn_EnterWoker_Click)
        .Method("SetUsedTCW", &Canvas_ParkLotUI::SetUsedTCW)
        .Method("HideSliderEF", &Canvas_ParkLotUI::HideSliderEF)
        .Method("UpdateUI", &Canvas_ParkLotUI::UpdateUI);
}
