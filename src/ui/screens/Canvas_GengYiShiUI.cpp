/*
 * Runs the screen on which a wardrobe's level is raised for coins and its lockers in use are
 * displayed. Methods reach the saved record through data1, while dataC, the building row, supplies
 * the top level and the prices. Update makes sure Start has run, then polls the locker count and
 * the money, so the texts and the button follow changes made elsewhere. A successful upgrade
 * raises the level, redraws and sends the message that opens new lockers.
 */
#include "src/ui/screens/Canvas_GengYiShiUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/data/ConfigManager.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxNumber.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"
#include "src/ui/UIManagerK.h"

namespace {

void OpenLockers() {
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::CreateNewWardrobe, "Wardrobe1");
}

std::string GeneralText(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

}  // namespace

void Canvas_GengYiShiUI::Awake() {
    InstanceK = this;
}

void Canvas_GengYiShiUI::OnDestroy() {
    if (InstanceK == this) InstanceK = nullptr;
}

// Looks the record up on each call instead of keeping a pointer, so a replaced save is picked up.
// A new record gets the shown number as both its key and its idK.
GYSUIDomain* Canvas_GengYiShiUI::data1() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return nullptr;
    auto& rooms = hub->saveDomain->gysRoomDict;
    auto it = rooms.find(nowShowNum);
    if (it == rooms.end()) {
        GYSUIDomain made;
        made.idK = nowShowNum;
        it = rooms.emplace(nowShowNum, made).first;
    }
    return &it->second;
}

void Canvas_GengYiShiUI::Start() {
    // Update and the button handler call Start as well. Without this guard the click listener
    // could be added twice, and one tap would buy two levels.
    if (isInit) return;
    isInit = true;
    data1();
    dataC = ConfigManager::Instance().GetJianZhuConfig("更衣室");
    if (!dataC) gh::Log::Warning("Canvas_GengYiShiUI: no building row 更衣室; the wardrobe shows nothing");
    if (gh::Button* b = btnUpgrade.Get()) b->onClick.AddListener(this, [this] { Btn_Upgrade_Click(); });
    UpdateUI();
    SetUsedNum(1);
    CheckIsUpgradeOver();
}

void Canvas_GengYiShiUI::OnEnable() {
    // Before Start there is no dataC to draw from; Start does the first drawing itself.
    if (!isInit) return;
    nowShowNum = 1;
    data1();
    UpdateUI();
}

// A missing building row or record counts as the top, so no upgrade is offered without data. The
// comparison also covers a saved level above the maximum.
bool Canvas_GengYiShiUI::AtTop() {
    const GYSUIDomain* record = data1();
    return !dataC || !record || record->lv >= dataC->maxLV;
}

void Canvas_GengYiShiUI::UpdateUI() {
    const GYSUIDomain* record = data1();
    if (!dataC || !record) return;
    if (gh::Text* t = txtLVLeft.Get()) t->SetText(std::to_string(record->lv));
    if (gh::Text* t = txtLVRight.Get()) t->SetText(std::to_string(dataC->maxLV));
    // No price past the top.
    if (gh::Text* t = txtBtnUpgrade.Get())
        t->SetText(AtTop() ? "MAX" : Oxbow::OxNumber::serializeNumber(RuleManager::GetGYSLevelUpCost(dataC.get(), record->lv)));
    if (gh::Text* t = txtHave.Get()) t->SetText(GeneralText(RuleManager::GetGYSHaveBox(record->lv)));
    // Level 1 is drawn as an empty bar, not as its share. Level 5 of 20 gives 0.25 and level 20
    // gives 1. The test on maxLV prevents a division by zero.
    if (gh::Slider* s = slider3.Get())
        s->SetValue(record->lv == 1 || dataC->maxLV <= 0
                        ? 0.0f
                        : static_cast<float>(record->lv) / static_cast<float>(dataC->maxLV));
}

void Canvas_GengYiShiUI::SetUsedNum(std::int32_t n) {
    const GYSUIDomain* record = data1();
    if (!record) return;
    // Caps the figure at eight lockers a level: at level 2, a count of 20 is shown as 16.
    if (gh::Text* t = txtUsed.Get()) t->SetText(std::to_string(std::min(n, 8 * record->lv)));
}

void Canvas_GengYiShiUI::Update() {
    if (!isInit) Start();
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return;
    // Compared with the last seen count, so the texts are redrawn only on a change.
    if (hub->UsedGYSBox != usedGYSBox) {
        usedGYSBox = hub->UsedGYSBox;
        SetUsedNum(usedGYSBox);
        UpdateUI();
    }
    CheckMoneyEnough();
    CheckIsUpgradeOver();
}

void Canvas_GengYiShiUI::CheckMoneyEnough() {
    gh::Button* b = btnUpgrade.Get();
    GlobalData* hub = GlobalData::Instance;
    const GYSUIDomain* record = data1();
    if (!b || !hub || !record || !dataC) return;
    // The top is tested first, so no price is asked for beyond the last level.
    const bool live = !AtTop() && hub->GetMoneyInt() >= RuleManager::GetGYSLevelUpCost(dataC.get(), record->lv);
    b->interactable = live;
    if (UIManagerK* ui = UIManagerK::Existing())
        if (auto* image = b->gameObject()->GetComponent<gh::Image>()) image->color = live ? ui->red : ui->gray;
}

void Canvas_GengYiShiUI::CheckIsUpgradeOver() {
    // AtTop is also true when dataC is missing, so dataC is tested separately; otherwise the done
    // mark would appear for a wardrobe with no building row.
    if (gh::SceneObject* done = objBtnDone.Get()) done->SetActive(dataC && AtTop());
}

void Canvas_GengYiShiUI::Btn_Upgrade_Click() {
    if (!isInit) Start();
    GlobalData* hub = GlobalData::Instance;
    GYSUIDomain* record = data1();
    if (!hub || !record || !dataC) return;
    // The top level is never passed, not even by the tutorial.
    if (AtTop()) {
        CheckIsUpgradeOver();
        return;
    }
    // The tutorial path takes no coins and sends the message before raising the level, while the
    // paid path sends it afterwards. A listener that reads the level during the send sees the old
    // one here and the new one there.
    if (hub->canGuid) {
        OpenLockers();
        record->lv += 1;
        UpdateUI();
    } else {
        // The price depends on the current level, so payment comes before the increase. A refused
        // payment leaves the level as it was.
        if (!hub->MinusMoneyK(RuleManager::GetGYSLevelUpCost(dataC.get(), record->lv))) {
            CheckIsUpgradeOver();
            return;
        }
        record->lv += 1;
        UpdateUI();
        OpenLockers();
    }
    if (EffectsManager* fx = EffectsManager::Instance) {
        if (gh::Button* b = btnUpgrade.Get()) fx->ShowUIStarEffect(b->gameObject()->GetComponent<gh::RectTransform>(), true);
        if (gh::Image* i = imgNumEF.Get()) fx->ShowUICirlceEffect(i->gameObject()->GetComponent<gh::RectTransform>());
    }
    CheckIsUpgradeOver();
}

void Canvas_GengYiShiUI::Describe(gh::TypeBuilder<Canvas_GengYiShiUI>& t) {
    t.Field("txtLVLeft", &Canvas_GengYiShiUI::txtLVLeft)
        .Field("txtLVRight", &Canvas_GengYiShiUI::txtLVRight)
        .Field("txtHave", &Canvas_GengYiShiUI::txtHave)
        .Field("txtUsed", &Canvas_GengYiShiUI::txtUsed)
        .Field("txtBtnUpgrade", &Canvas_GengYiShiUI::txtBtnUpgrade)
        .Field("slider3", &Canvas_GengYiShiUI::slider3)
        .Field("btnUpgrade", &Canvas_GengYiShiUI::btnUpgrade)
        .Field("objBtnDone", &Canvas_GengYiShiUI::objBtnDone)
        .Field("imgNumEF", &Canvas_GengYiShiUI::imgNumEF)
        .Method("Btn_Upgrade_Click", &Canvas_GengYiShiUI::Btn_Upgrade_Click)
        .Method("UpdateUI", &Canvas_GengYiShiUI::UpdateUI);
}
