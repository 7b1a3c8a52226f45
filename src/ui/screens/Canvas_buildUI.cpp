/*
 * Fills a list with one row per build slot, from the saved slots if there are any, otherwise from
 * itemNum new ones. Rows are kept by slot id, which lets SetNextItemCanClick refresh the following
 * row and GuidBuyMachine press row 2. Start and GuidBuyMachine both ask for the list, and built_
 * keeps it from being built twice.
 */
#include "src/ui/screens/Canvas_buildUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/state/GlobalData.h"
#include "src/state/ItemBuildUIDomain.h"
#include "src/ui/screens/ItemBuildUI.h"

void Canvas_buildUI::Start() {
    BuildList();
}

ItemBuildUI* Canvas_buildUI::MakeRow(const ItemBuildUIDomain& slot) {
    gh::SceneObject* templ = itemObj.Get();
    if (!templ) {
        gh::Log::Warning("Canvas_buildUI: no row template");
        return nullptr;
    }
    gh::SceneObject* made = gh::Object::Instantiate(*templ, content ? content->transform() : transform());
    made->SetActive(true);
    ItemBuildUI* row = made->GetComponent<ItemBuildUI>();
    if (!row) return nullptr;
    row->UpdateUI(slot);
    // Registered only after a successful build, so Row gives null for a slot whose row failed.
    itemsDictUI[slot.idK] = gh::Ref<ItemBuildUI>(row);
    return row;
}

void Canvas_buildUI::BuildList() {
    if (built_) return;
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) {
        gh::Log::Warning("Canvas_buildUI: no game state, no build rows");
        return;
    }
    // Set only once a save exists, so an earlier failed call can be repeated.
    built_ = true;
    auto& slots = hub->saveDomain->buildDict;
    if (!slots.empty()) {
        for (const auto& [id, slot] : slots) MakeRow(slot);
        return;
    }
    for (std::int32_t i = 1; i <= itemNum; ++i) {
        ItemBuildUIDomain slot;
        slot.idK = i;
        // Only slot 1 starts clickable.
        slot.isCanClick = i == 1;
        slots[i] = slot;
        MakeRow(slot);
    }
    // Runs after the loop, when all slots are already stored.
    if (ItemBuildUI* first = Row(1)) first->First_Build_Click();
}

ItemBuildUI* Canvas_buildUI::Row(std::int32_t idK) const {
    auto it = itemsDictUI.find(idK);
    return it == itemsDictUI.end() ? nullptr : it->second.Get();
}

void Canvas_buildUI::SetNextItemCanClick(std::int32_t idk) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return;
    auto it = hub->saveDomain->buildDict.find(idk + 1);
    if (it == hub->saveDomain->buildDict.end()) return;
    // The saved slot changes even if its row is missing. After the last slot nothing happens.
    it->second.isCanClick = true;
    if (ItemBuildUI* row = Row(idk + 1)) row->UpdateUI(it->second);
}

void Canvas_buildUI::GuidBuyMachine() {
    // The tutorial may arrive before Start, so the rows are ensured first.
    BuildList();
    if (ItemBuildUI* row = Row(2))
        row->Btn_Build_Click();
    else
        gh::Log::Warning("Canvas_buildUI: no row 2 for the tutorial's build");
}

void Canvas_buildUI::Describe(gh::TypeBuilder<Canvas_buildUI>& t) {
    t.Field("content", &Canvas_buildUI::content)
        .Field("itemObj", &Canvas_buildUI::itemObj)
        .Field("itemNum", &Canvas_buildUI::itemNum)
        .Method("SetNextItemCanClick", &Canvas_buildUI::SetNextItemCanClick)
        .Method("GuidBuyMachine", &Canvas_buildUI::GuidBuyMachine);
}
