/*
 * Shows a task's progress and pays its reward once. The task's table row comes in through
 * UpdateUI, while progress and the done flag are read from the shared save each time the hub
 * raises UpdateTaskStatusEvent. Both refresh paths end in ShowState, which sets the slider and the
 * button and reports a finished task to the hub. A claim checks the saved record again, pays, has
 * the task screen replace the task, and finally destroys the row. UpdateUI must bind the row
 * first; without it the refreshes and the claim do nothing.
 */
#include "src/ui/screens/ItemTaskUI.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/data/OxLocalization.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxNumber.h"
#include "src/state/GlobalData.h"
#include "src/state/TaskManager.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/screens/Canvas_taskUI.h"

namespace {

// Points into taskDict, so the result must not be kept across a claim, which erases the entry.
const TaskDomain* RecordOf(const TaskData& row) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return nullptr;
    auto it = hub->saveDomain->taskDict.find(row.ID);
    return it == hub->saveDomain->taskDict.end() ? nullptr : &it->second;
}

// Type 1 is coins; any other value is treated as diamonds, both in the icon and in the payment.
bool PaysCoins(const TaskData& row) {
    return row.MoneyType == 1;
}

// Coins cannot be added while unlimited coins run (they would be lost): such a claim waits.
bool CoinsWait(const TaskData& row) {
    GlobalData* hub = GlobalData::Instance;
    return PaysCoins(row) && hub && hub->saveDomain && hub->saveDomain->privilegeData.infinityCoin;
}

}  // namespace

void ItemTaskUI::Start() {
    if (gh::Button* b = btnGet.Get()) b->onClick.AddListener(this, [this] { Btn_Get_Click(); });
    if (GlobalData* hub = GlobalData::Instance)
        subscription_ = hub->UpdateTaskStatusEvent.Subscribe(this, [this] { UpdateDataForUI(); });
    // Draws the current state at once, since the event reports only later changes.
    UpdateDataForUI();
}

void ItemTaskUI::OnDestroy() {
    if (GlobalData* hub = GlobalData::Instance; hub && subscription_) hub->UpdateTaskStatusEvent.Unsubscribe(subscription_);
    subscription_ = 0;
}

void ItemTaskUI::UpdateUI(std::shared_ptr<TaskData> row) {
    data1 = std::move(row);
    if (!data1) return;
    Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    if (gh::Text* t = taskDes.Get()) t->SetText(texts.GetRightLanguage(data1->desKey));
    if (gh::Text* t = taskName.Get()) t->SetText(texts.GetRightLanguage(data1->titleKey));
    // Fractions are cut off here just as in the claim, so the text matches the payment: 12.9 shows
    // and pays 12.
    if (gh::Text* t = txtReward.Get())
        t->SetText(Oxbow::OxNumber::serializeNumber(gh::BigInt::FromDouble(std::trunc(static_cast<double>(data1->Reward)))));
    const bool coins = PaysCoins(*data1);
    if (gh::Image* i = imgCoin.Get()) i->gameObject()->SetActive(coins);
    if (gh::Image* i = imgDia.Get()) i->gameObject()->SetActive(!coins);
}

// Reads data1 without a check, so callers must have tested it.
void ItemTaskUI::ShowState(float progress, bool done) {
    if (gh::Slider* s = slider3.Get()) s->SetValue(progress);
    // Progress runs as a fraction and is rounded to the nearest percent: 0.456 shows as 46%.
    if (gh::Text* t = txtSlider.Get()) t->SetText(std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + "%");
    gh::Button* b = btnGet.Get();
    UIManagerK* ui = UIManagerK::Existing();
    // claimed_ keeps the button off if a status event redraws the row while its claim is still
    // running.
    const bool live = done && !claimed_ && !CoinsWait(*data1);
    if (b) {
        b->interactable = live;
        if (auto* image = b->gameObject()->GetComponent<gh::Image>(); image && ui) image->color = live ? ui->red : ui->gray;
    }
    if (done)
        if (GlobalData* hub = GlobalData::Instance) hub->AddTaskDoneID(data1->ID);
}

void ItemTaskUI::UpdateDataForUI() {
    if (!data1) return;
    const TaskDomain* record = RecordOf(*data1);
    // Once a claim has erased the record, a further event leaves the row as it is.
    if (!record) return;
    ShowState(record->sliderVal, record->isDone);
}

// Asks TaskManager for the state instead of reading the saved record. This affects the display and
// the hub's done ids; a claim still depends on the record's own isDone.
void ItemTaskUI::CheckTaskStatus() {
    if (!data1) return;
    isDone = TaskManager::IsDone(data1.get(), sVal);
    ShowState(sVal, isDone);
}

void ItemTaskUI::Btn_Get_Click() {
    GlobalData* hub = GlobalData::Instance;
    if (!data1 || !hub || claimed_) return;
    const TaskDomain* record = RecordOf(*data1);
    if (!record || !record->isDone || CoinsWait(*data1)) return;
    // Set before the payment, so a second click or a redraw triggered by the payment cannot start
    // another claim.
    claimed_ = true;  // one claim per row
    if (gh::Button* b = btnGet.Get()) b->interactable = false;

    const double reward = std::trunc(static_cast<double>(data1->Reward));
    // An infinite, NaN or negative reward would not convert to a sensible amount. Nothing is paid,
    // but the task is still closed below and the next one opened.
    if (!std::isfinite(reward) || reward < 0.0) {
        gh::Log::Error("ItemTaskUI: task " + std::to_string(data1->ID) + " has no payable reward; nothing paid");
    } else if (PaysCoins(*data1)) {
        hub->AddMoneyK(gh::BigInt::FromDouble(reward));
        if (EffectsManager* fx = EffectsManager::Instance) fx->ShowMoneyAndDiaBoom(BoomAwardType::Money);
    } else {
        // Diamonds are counted in 32 bits, so a larger reward is capped at 2147483647 before the
        // cast, which would otherwise be undefined.
        const double most = static_cast<double>(std::numeric_limits<std::int32_t>::max());
        hub->AddDiamond(static_cast<std::int32_t>(std::min(reward, most)));
        if (EffectsManager* fx = EffectsManager::Instance) fx->ShowMoneyAndDiaBoom(BoomAwardType::Diamond);
    }
    // The id is copied while the row is intact. AddNewTask then erases the saved record, so record
    // must not be used after that call, and the row destroys itself last.
    const std::int32_t id = data1->ID;
    hub->RemoveTaskDoneID(id);
    if (Canvas_taskUI* screen = Canvas_taskUI::Instance) screen->AddNewTask(id);
    gh::Object::Destroy(gameObject());
}

void ItemTaskUI::Describe(gh::TypeBuilder<ItemTaskUI>& t) {
    t.Field("btnGet", &ItemTaskUI::btnGet)
        .Field("taskName", &ItemTaskUI::taskName)
        .Field("taskDes", &ItemTaskUI::taskDes)
        .Field("txtReward", &ItemTaskUI::txtReward)
        .Field("txtSlider", &ItemTaskUI::txtSlider)
        .Field("slider3", &ItemTaskUI::slider3)
        .Field("imgCoin", &ItemTaskUI::imgCoin)
        .Field("imgDia", &ItemTaskUI::imgDia)
        .Method("Btn_Get_Click", &ItemTaskUI::Btn_Get_Click)
        .Method("UpdateDataForUI", &ItemTaskUI::UpdateDataForUI)
        .Method("CheckTaskStatus", &ItemTaskUI::CheckTaskStatus);
}
