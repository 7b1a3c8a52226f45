/*
 * Draws one station of the build list and carries out its purchase. The row holds just the slot
 * number and the config row; the built and clickable flags stay in the shared save and are fetched
 * through Slot whenever needed. UpdateUI binds the number and redraws, after which Update keeps
 * the button in step with the coins. A click runs through all its checks, takes the money, and
 * then marks the slot, unlocks the next one, adds the upgrade record and sends the messages.
 * UpdateUI must come before any click, because idK selects both the slot and the price.
 */
#include "src/ui/screens/ItemBuildUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/ui/RectTransform.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxLocalization.h"
#include "src/data/Table.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxNumber.h"
#include "src/framework/OxResource.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"
#include "src/state/ItemUpgradeUIDomain.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/screens/Canvas_buildUI.h"
#include "src/ui/screens/PelinData.h"

namespace {

std::shared_ptr<BuildCanavsConfigData> BuildRowOf(std::int32_t id) {
    const auto& config = ConfigManager::Instance().config;
    return config ? FindRow(config->BuildCanavsConfigDataByid, id) : nullptr;
}

// Prices are text in the table, so one that does not parse comes back empty and callers must treat
// the station as not for sale.
std::optional<gh::BigInt> CostOf(const BuildCanavsConfigData& row) {
    return gh::BigInt::TryParse(row.cost);
}

void Send(TypeOfMessage kind, const std::string& text) {
    Oxbow::OxMessageT::Instance().SendMessage(kind, text);
}

}  // namespace

void ItemBuildUI::Start() {
    if (gh::Button* b = btnBuild.Get()) listener_ = b->onClick.AddListener(this, [this] { Btn_Build_Click(); });
    // Only the second station's row keeps the tutorial's finger.
    if (idK != 2)
        if (gh::Transform* finger = transform()->Find("FingerPointObj")) gh::Object::Destroy(finger->gameObject());
}

void ItemBuildUI::OnDestroy() {
    // The listener captures this, so it is removed before the row goes away; 0 stands for not
    // registered.
    if (gh::Button* b = btnBuild.Get(); b && listener_) b->onClick.RemoveListener(listener_);
    listener_ = 0;
}

// Returns a pointer into buildDict, so writes through it change the save directly. It is looked up
// anew on each call, which keeps the row from holding a pointer into a save that has since been
// replaced.
ItemBuildUIDomain* ItemBuildUI::Slot() const {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return nullptr;
    auto it = hub->saveDomain->buildDict.find(idK);
    return it == hub->saveDomain->buildDict.end() ? nullptr : &it->second;
}

void ItemBuildUI::UpdateUI(const ItemBuildUIDomain& slot) {
    idK = slot.idK;
    Redraw();
}

void ItemBuildUI::Redraw() {
    const ItemBuildUIDomain* slot = Slot();
    // A missing slot counts as not built: the button stays visible, but Update keeps it disabled.
    const bool done = slot && slot->isBuildDone;
    if (gh::Button* b = btnBuild.Get()) b->gameObject()->SetActive(!done);
    if (gh::Image* i = imgBuildDone.Get()) i->gameObject()->SetActive(done);
    // The built state above is applied even if the station has no config row; the texts and
    // picture then stay as they were.
    config1 = BuildRowOf(idK);
    if (!config1) return;
    Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    if (gh::Text* t = txtCost.Get()) {
        // A price that cannot be parsed is shown as its raw table text.
        std::optional<gh::BigInt> cost = CostOf(*config1);
        t->SetText(cost ? Oxbow::OxNumber::serializeNumber(*cost) : config1->cost);
    }
    if (gh::Text* t = txtName.Get()) t->SetText(texts.GetRightLanguage(config1->localKey));
    if (gh::Text* t = txtDes.Get()) t->SetText(texts.GetRightLanguage(config1->des));
    if (gh::Image* i = imgIcon.Get())
        if (std::optional<std::string> s =
                Oxbow::OxResource::Instance().LoadSprite("ui/图标/" + config1->nameK + "/" + config1->imgIcon))
            i->sprite = *s;
}

void ItemBuildUI::Update() {
    gh::Button* b = btnBuild.Get();
    GlobalData* hub = GlobalData::Instance;
    if (!b || !hub || !hub->saveDomain) return;
    const ItemBuildUIDomain* slot = Slot();
    std::optional<gh::BigInt> cost = config1 ? CostOf(*config1) : std::nullopt;
    // All conditions must hold, and a price exactly met is enough: at a price of 500, 499 coins
    // leave the button disabled and 500 enable it. The slot and the coins are read again on each
    // update, so an unlock or a payment elsewhere shows up without a redraw call.
    const bool live = slot && slot->isCanClick && cost && hub->GetMoneyInt() >= *cost;
    b->interactable = live;
    // The colour needs the UI manager, while the interactable flag above is set without it.
    if (UIManagerK* ui = UIManagerK::Existing())
        if (auto* image = b->gameObject()->GetComponent<gh::Image>()) image->color = live ? ui->red : ui->gray;
}

// Changes the slot and the list alone: no money is taken, no upgrade record is made and no message
// is sent, unlike Btn_Build_Click.
void ItemBuildUI::First_Build_Click() {
    ItemBuildUIDomain* slot = Slot();
    if (!slot) return;
    slot->isBuildDone = true;
    Redraw();
    if (Canvas_buildUI* list = Canvas_buildUI::Existing()) list->SetNextItemCanClick(idK);
}

void ItemBuildUI::Btn_Build_Click() {
    GlobalData* hub = GlobalData::Instance;
    ItemBuildUIDomain* slot = Slot();
    if (!hub || !hub->saveDomain || !slot) {
        gh::Log::Warning("ItemBuildUI: row " + std::to_string(idK) + " has no slot; nothing bought");
        return;
    }
    // A built row or one not yet unlocked is never bought (the tutorial presses past the button).
    if (slot->isBuildDone || !slot->isCanClick) {
        gh::Log::Warning("ItemBuildUI: station " + std::to_string(idK) + " is built or not next; nothing bought");
        return;
    }
    if (!ConfigManager::Instance().CanClickBuildItem(idK)) return;
    // The config is fetched here in case Redraw has not loaded it yet. A cost can exist only with
    // a config row, so config1 is non-null from the price check onwards.
    if (!config1) config1 = BuildRowOf(idK);
    std::optional<gh::BigInt> cost = config1 ? CostOf(*config1) : std::nullopt;
    if (!cost) {
        gh::Log::Warning("ItemBuildUI: station " + std::to_string(idK) + " has no price; nothing bought");
        return;
    }
    // This is the last check and the first change: if the payment is refused, the slot, the
    // upgrade records and the next row are untouched.
    if (!hub->MinusMoneyK(*cost)) return;

    Send(TypeOfMessage::switchLevel, std::to_string(idK));
    slot->isBuildDone = true;
    if (idK == 9) hub->MinusMoneyK(gh::BigInt(0));
    Redraw();
    // The next slot is opened after this one is marked built, so the list always moves forward by
    // one: buying 3 unlocks 4.
    if (Canvas_buildUI* list = Canvas_buildUI::Existing()) list->SetNextItemCanClick(idK);

    // The station's upgrade record, under its own number.
    auto& stations = hub->saveDomain->upgradeDict;
    // Records are searched by station name before the key is tried, because a record with this
    // name under another key already serves the station. A new one is added only when neither the
    // name nor the key is in use; a key held by another name is left alone.
    bool named = false;
    for (const auto& [key, record] : stations) named = named || record.nameDL == config1->nameK;
    if (!named) {
        if (stations.count(config1->id) != 0)
            gh::Log::Warning("ItemBuildUI: upgrade record " + std::to_string(config1->id) +
                             " is taken by another station; kept");
        else
            stations.emplace(config1->id, ItemUpgradeUIDomain::NewStation(config1->nameK, config1->id));
    }

    if (EffectsManager* fx = EffectsManager::Instance)
        if (gh::Button* b = btnBuild.Get()) fx->ShowUIStarEffect(b->gameObject()->GetComponent<gh::RectTransform>(), true);
    Send(TypeOfMessage::CameraMoveBounds, "");
    GuidCtrl::JudgeForPelin(config1->id, true);
    if (hub->saveMultiDomain) {
        // The counter goes up before it is sent, so the event carries the number of the purchase
        // just made: a stored 4 becomes 5 and 5 is reported.
        ++hub->saveMultiDomain->pelinBuildID;
        PelinData::SendLevelEvent(hub->saveMultiDomain->pelinBuildID);
    }
}

void ItemBuildUI::Describe(gh::TypeBuilder<ItemBuildUI>& t) {
    t.Field("txtCost", &ItemBuildUI::txtCost)
        .Field("txtName", &ItemBuildUI::txtName)
        .Field("txtDes", &ItemBuildUI::txtDes)
        .Field("imgIcon", &ItemBuildUI::imgIcon)
        .Field("imgBuildDone", &ItemBuildUI::imgBuildDone)
        .Field("btnBuild", &ItemBuildUI::btnBuild)
        .Method("Btn_Build_Click", &ItemBuildUI::Btn_Build_Click)
        .Method("First_Build_Click", &ItemBuildUI::First_Build_Click);
}
