/*
 * Builds the shop's rows from the shop table and rebuilds them when the number of built stations
 * changes. Init destroys the old rows, notes the station count in builtSeen_ and copies the
 * template for the rows it admits; Update compares that count with the current one. EnableK only
 * refreshes the ad-free state and leaves the list alone.
 */
#include "src/ui/ads/Canvas_shopUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/data/ConfigManager.h"
#include "src/data/Table.h"
#include "src/state/GlobalData.h"
#include "src/ui/QorvExtension.h"
#include "src/ui/ads/ItemShopUI.h"
#include "src/ui/ads/RewardAdK.h"
#include "src/ui/ads/ShopTexts.h"

namespace {

// Missing game state counts as 0 stations, so the list is rebuilt once a state with stations
// appears.
std::size_t BuiltStations() {
    GlobalData* hub = GlobalData::Instance;
    return hub && hub->saveDomain ? hub->saveDomain->upgradeDict.size() : 0;
}

}  // namespace

void Canvas_shopUI::Awake() {
    InstanceK = this;
}

void Canvas_shopUI::OnDestroy() {
    if (InstanceK == this) InstanceK = nullptr;
}

void Canvas_shopUI::Start() {
    Init();
}

void Canvas_shopUI::EnableK() {
    intervalTime = RewardAdK::FreeIntervalOf(1, freeInForce);
    // FreeIntervalOf has just set freeInForce, so it must be called before this test. The warning
    // comes once per screen, not at each opening.
    if (!freeInForce && RewardAdK::FlagOf(1) && !staleFlagLogged_) {
        staleFlagLogged_ = true;
        gh::Log::Warning("Canvas_shopUI: the shop's ad-free flag is set but no privilege is in force; videos are asked for");
    }
}

void Canvas_shopUI::Update() {
    // A station was built: its rows join the list (after any pending video of a row).
    if (BuiltStations() != builtSeen_ && !RewardAdK::AnyVideoPending()) Init();
}

void Canvas_shopUI::Init() {
    for (auto& o : objList)
        if (gh::SceneObject* made = o.Get()) gh::Object::Destroy(made);
    objList.clear();
    // Noted before the early return below, so a missing table or template is not retried and
    // logged in every Update.
    builtSeen_ = BuiltStations();
    const auto& config = ConfigManager::Instance().config;
    gh::SceneObject* templ = itemObj.Get();
    if (!config || !templ) {
        gh::Log::Warning("Canvas_shopUI: no shop table or no row template; no rows");
        return;
    }
    const std::int32_t count = static_cast<std::int32_t>(config->ShopData.size());
    // Walks the IDs from 1 up to the table's size, so the list follows ID order; an ID without a
    // row is skipped.
    for (std::int32_t key = 1; key <= count; ++key) {
        std::shared_ptr<ShopData> row = FindRow(config->ShopDataByID, key);
        if (!row) continue;
        if (key > 3 && !CanBorn(*row)) continue;
        gh::SceneObject* made = gh::Object::Instantiate(*templ, content ? content->transform() : transform());
        made->SetActive(true);
        if (ItemShopUI* item = made->GetComponent<ItemShopUI>()) item->UpdateUI(row);
        objList.emplace_back(made);
    }
}

bool Canvas_shopUI::CanBorn(const ShopData& row) const {
    // The station is read from the title's Chinese text, so the chosen language has no influence.
    // Rewording that title in the table can change whether the row is listed; -1 means no station
    // was recognised.
    const std::int32_t station = QorvExtension::GetGongXuNumBgString(ChineseTextOf(row.NameKey));
    if (station == -1) return false;
    GlobalData* hub = GlobalData::Instance;
    return hub && hub->saveDomain && hub->saveDomain->upgradeDict.contains(station);
}

void Canvas_shopUI::Describe(gh::TypeBuilder<Canvas_shopUI>& t) {
    t.Field("itemObj", &Canvas_shopUI::itemObj)
        .Field("content", &Canvas_shopUI::content)
        .Method("Init", &Canvas_shopUI::Init);
}
