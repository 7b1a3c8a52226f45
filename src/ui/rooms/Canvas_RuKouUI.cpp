/*
 * Builds one row per saved entrance record and shows the totals above them. Start copies the
 * records, makes the rows and sets the next entrance number; CanCreateNewEnter later appends a
 * record and its row with that number. The saved list is the source for the totals, while the row
 * list serves only to find rows. The tutorial's upgrade goes through the remembered first row.
 */
#include "src/ui/rooms/Canvas_RuKouUI.h"

#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/rooms/ScreenBits.h"

using namespace screen_bits;

void Canvas_RuKouUI::Awake() {
    Instance = this;
}

void Canvas_RuKouUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::vector<ItemRukouDomain>* Canvas_RuKouUI::dataList() const {
    GlobalData* hub = GlobalData::Instance;
    return hub && hub->saveDomain ? &hub->saveDomain->rukouList : nullptr;
}

// Clones the template, fills the clone from the record and returns its row. Callers must expect
// nullptr and then keep no row, though the record still counts.
ItemRukouUI* Canvas_RuKouUI::MakeRow(const ItemRukouDomain& record) {
    gh::SceneObject* templ = rukouItemObj.Get();
    if (!templ) {
        gh::Log::Warning("Canvas_RuKouUI: no row template");
        return nullptr;
    }
    // Without a parent set in the data, rows are placed under this screen's own transform.
    gh::SceneObject* made = gh::Object::Instantiate(*templ, parent ? parent.Get() : transform());
    // Lets the template itself stay inactive while its copies are shown.
    made->SetActive(true);
    ItemRukouUI* row = made->GetComponent<ItemRukouUI>();
    if (!row) {
        gh::Log::Warning("Canvas_RuKouUI: the row template has no ItemRukouUI");
        return nullptr;
    }
    row->UpdateUI(record);
    return row;
}

void Canvas_RuKouUI::Start() {
    if (isInit) return;
    std::vector<ItemRukouDomain>* list = dataList();
    // This return comes before isInit is set, so a later Start can try again once a game state
    // exists.
    if (!list) {
        gh::Log::Warning("Canvas_RuKouUI: no game state, no entrance rows");
        return;
    }
    isInit = true;
    nowCreateNum = 1;
    // Copies: the list may grow while rows are made.
    const std::vector<ItemRukouDomain> records = *list;
    for (const ItemRukouDomain& record : records) {
        if (ItemRukouUI* row = MakeRow(record)) rukouItemUIList.emplace_back(row);
        // Counts records, not rows, so a failed row does not shift the numbering: three records
        // leave nowCreateNum at 4, the next entrance's number.
        nowCreateNum += 1;
    }
    const GuidCtrl* guide = GuidCtrl::Existing();
    // The first row is remembered only if the tutorial is running at this moment.
    if (guide && guide->isGuiding && !rukouItemUIList.empty()) firstItem = rukouItemUIList.front();
    UpdateUI();
}

ItemRukouUI* Canvas_RuKouUI::Row(std::int32_t n) const {
    // Rows are matched by their idK, not by position, and rows that no longer exist are skipped.
    for (const auto& r : rukouItemUIList)
        if (ItemRukouUI* row = r.Get(); row && row->idK == n) return row;
    return nullptr;
}

std::int32_t Canvas_RuKouUI::GetAllTime() const {
    std::int32_t sum = 0;
    // A record that still shows its buy button is not owned yet and adds nothing: owned times 10
    // and 15 beside an unbought 20 give 25.
    if (const auto* list = dataList())
        for (const ItemRukouDomain& r : *list)
            if (!r.isSHowBtnBuy) sum += r.time;
    return sum;
}

void Canvas_RuKouUI::UpdateUI() {
    const auto* list = dataList();
    if (!list) return;
    int bought = 0;
    for (const ItemRukouDomain& r : *list)
        if (!r.isSHowBtnBuy) ++bought;
    // With two of three records bought and a limit of 10, this reads "2/10".
    SetText(txtNum, std::to_string(bought) + "/" + std::to_string(ConfigManager::Instance().rukouNumMax));
    SetText(txtTime, std::to_string(GetAllTime()) + "/min");
}

void Canvas_RuKouUI::CanCreateNewEnter() {
    std::vector<ItemRukouDomain>* list = dataList();
    if (!list) return;
    ItemRukouDomain made;
    // The new entrance starts as not bought, so the totals stay the same until its buy flag is
    // cleared.
    made.isSHowBtnBuy = true;
    made.isSHowBtnUpgrade = true;
    made.idK = nowCreateNum;
    // Saved before the row is made, so the entrance exists even when the row cannot be built.
    list->push_back(made);
    if (ItemRukouUI* row = MakeRow(made)) rukouItemUIList.emplace_back(row);
    nowCreateNum += 1;
    UpdateUI();
}

void Canvas_RuKouUI::UpgradeForGuid() {
    if (!isInit) Start();
    ItemRukouUI* row = firstItem.Get();
    // Opened first outside the tutorial: entrance 1's row.
    if (!row) row = Row(1);
    if (!row) {
        gh::Log::Warning("Canvas_RuKouUI: no first entrance row for the tutorial's upgrade");
        return;
    }
    // Uses the row's own click handler, so the tutorial's upgrade takes the same path as a
    // player's click.
    row->Btn_Upgrade_Click();
}

void Canvas_RuKouUI::Describe(gh::TypeBuilder<Canvas_RuKouUI>& t) {
    t.Field("rukouItemObj", &Canvas_RuKouUI::rukouItemObj)
        .Field("parent", &Canvas_RuKouUI::parent)
        .Field("txtNum", &Canvas_RuKouUI::txtNum)
        .Field("txtTime", &Canvas_RuKouUI::txtTime)
        .Field("imgRectPropertyEF", &Canvas_RuKouUI::imgRectPropertyEF)
        .Method("UpdateUI", &Canvas_RuKouUI::UpdateUI)
        .Method("CanCreateNewEnter", &Canvas_RuKouUI::CanCreateNewEnter)
        .Method("UpgradeForGuid", &Canvas_RuKouUI::UpgradeForGuid);
}
