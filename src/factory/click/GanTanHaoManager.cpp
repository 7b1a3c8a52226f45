/*
 * Keeps the badge object active or inactive by weighing the coins against the price of the first
 * unbuilt slot in the save's build list. Start subscribes to currency changes and runs the check
 * once with the present balance; later changes feed their money text into the same check. When no
 * unbuilt slot is left, the object is switched off and the subscription dropped.
 */
#include "src/factory/click/GanTanHaoManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/BigInt.h"
#include "src/data/OxTable.h"
#include "src/framework/OxNumber.h"
#include "src/state/GlobalData.h"

void GanTanHaoManager::Start() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub) {
        gh::Log::Warning("GanTanHaoManager: no game state in the scene; the badge stays as it is");
        return;
    }
    listening_ = hub->CurrencyChangeEvent.Subscribe(
        this, [this](const std::string& money, const std::string& diamond) { CurrencyChangeEventFunc(money, diamond); });
    // The event reports changes, so the balance already held needs this first check.
    CanShowMe(hub->GetMoney().ToString());
}

void GanTanHaoManager::OnDestroy() {
    StopListening();
}

void GanTanHaoManager::StopListening() {
    // Id 0 means not subscribed, which lets OnDestroy call this again after the last station has
    // already ended the subscription.
    if (listening_ == 0) return;
    if (GlobalData* hub = GlobalData::Instance) hub->CurrencyChangeEvent.Unsubscribe(listening_);
    listening_ = 0;
}

void GanTanHaoManager::CurrencyChangeEventFunc(const std::string& money, const std::string&) {
    CanShowMe(money);
}

void GanTanHaoManager::CanShowMe(const std::string& money) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return;
    isOver = true;
    const ItemBuildUIDomain* next = nullptr;
    // The first unbuilt entry in the dictionary's own order sets the price. An empty list leaves
    // isOver true and counts as finished.
    for (const auto& [key, slot] : hub->saveDomain->buildDict)
        if (!slot.isBuildDone) {
            isOver = false;
            next = &slot;
            break;
        }
    if (isOver) {
        gameObject()->SetActive(false);
        StopListening();
        return;
    }
    std::shared_ptr<BuildCanavsConfigData> row;
    if (const Table* table = OxTable::Instance().GameTable.get())
        row = FindRow(table->BuildCanavsConfigDataByid, next->idK);
    std::optional<gh::BigInt> cost = row ? gh::BigInt::TryParse(row->cost) : std::nullopt;
    // A missing table, a missing row and an unparsable cost all end here. The check runs at each
    // currency change, so loggedSlot_ keeps the same slot from being logged again and again.
    if (!cost) {
        if (loggedSlot_ != next->idK) {
            loggedSlot_ = next->idK;
            gh::Log::Warning("GanTanHaoManager: build slot " + std::to_string(next->idK) +
                             (row ? " has no readable price" : " has no build row") + "; the badge is hidden");
        }
        gameObject()->SetActive(false);
        return;
    }
    bool shown = false;
    try {
        // Coins equal to the price are enough: 500 coins against a cost of 500 show the badge. If
        // parsing throws, shown stays false.
        shown = Oxbow::OxNumber::DeserializeNumber(money) >= *cost;
    } catch (const std::exception&) {
        gh::Log::Warning("GanTanHaoManager: unreadable coins \"" + money + "\"; the badge is hidden");
    }
    gameObject()->SetActive(shown);
}

void GanTanHaoManager::Describe(gh::TypeBuilder<GanTanHaoManager>& t) {
    t.Field("isOver", &GanTanHaoManager::isOver)
        .Method("CanShowMe", &GanTanHaoManager::CanShowMe);
}
