/*
 * Fills the market with recruit cards and redraws them on payment. Init places the cards that
 * RandomRecuit draws and keeps them in itemsDictUI by row ID. A diamond purchase, an ad-free click
 * and a successful video all end in FreshItems, which destroys the old cards and runs Init again.
 * Update decides per frame which of the two buttons shows: ad-free mode comes first, then the
 * diamond balance. The cards read the ad-free interval from Instance, so the screen has to refresh
 * it in EnableK.
 */
#include "src/ui/ads/Canvas_recruitUI.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "src/data/ConfigManager.h"
#include "src/data/Table.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/ads/ItemRecruitUI.h"

// The bounds are inclusive and checked in rising order: a roll of 200 is tier 2, 201 is tier 3.
// Out of 1000 rolls the tiers 1 to 5 get 50, 150, 260, 270 and 270.
std::int32_t Canvas_recruitUI::TierOf(std::int32_t roll) {
    if (roll <= 50) return 1;
    if (roll <= 200) return 2;
    if (roll <= 460) return 3;
    if (roll <= 730) return 4;
    return 5;
}

void Canvas_recruitUI::Awake() {
    Instance = this;
}

void Canvas_recruitUI::OnDestroy() {
    // Clears the pointer only if it is still this screen's, so a newer screen that has taken
    // Instance over keeps it.
    if (Instance == this) Instance = nullptr;
}

void Canvas_recruitUI::Start() {
    Init();
    isInit = true;
    if (gh::Button* b = btnFresh.Get()) b->onClick.AddListener(this, [this] { Btn_Fresh_Click(); });
    if (gh::Button* b = btnad.Get()) b->onClick.AddListener(this, [this] { Btn_WatchAD_Click(); });
    timerFree = intervalTime;
    started_ = true;
}

void Canvas_recruitUI::EnableK() {
    ReadFreeInterval();
    // Before Start has run there are no cards to refresh. The cards' UpdateUI without a row
    // rewrites their texts in the current language but leaves the price alone.
    if (started_)
        for (auto& [id, card] : itemsDictUI)
            if (ItemRecruitUI* c = card.Get()) c->UpdateUI();
    if (gh::Text* t = txtCost.Get()) t->SetText(std::to_string(ConfigManager::CostDiaRecruit));
}

void Canvas_recruitUI::Update() {
    gh::SceneObject* fresh = btnFresh ? btnFresh->gameObject() : nullptr;
    gh::SceneObject* video = btnad ? btnad->gameObject() : nullptr;
    if (AdFreeMode()) {
        // The swap to the video button is needed only while the diamond button still shows, since
        // CheckMoneyEnough otherwise has the video button on already. The return below keeps
        // CheckMoneyEnough from bringing the diamond button back.
        if (fresh && fresh->activeSelf()) {
            if (video) video->SetActive(true);
            fresh->SetActive(false);
        }
        CheckADBtnCanClickForFree();
        return;
    }
    CheckMoneyEnough();
    // CheckMoneyEnough has just switched the buttons, so this refreshes the video button only when
    // it is the one on show.
    if (!fresh || !fresh->activeSelf()) CheckADCanWatch();
}

void Canvas_recruitUI::CheckMoneyEnough() {
    GlobalData* hub = GlobalData::Instance;
    // A balance equal to the price is enough. Without game state the answer is no, which leaves
    // the video button on show.
    const bool enough = hub && hub->GetDiamond() >= ConfigManager::CostDiaRecruit;
    if (gh::Button* b = btnFresh.Get()) {
        b->gameObject()->SetActive(enough);
        UIManagerK* ui = UIManagerK::Existing();
        if (auto* image = b->gameObject()->GetComponent<gh::Image>(); image && ui && enough) image->color = ui->red;
    }
    if (gh::Button* b = btnad.Get()) b->gameObject()->SetActive(!enough);
}

void Canvas_recruitUI::CheckADCanWatch() {
    RefreshVideoButton(btnad.Get());
}

void Canvas_recruitUI::CheckADBtnCanClickForFree() {
    RefreshFreeButton(btnad.Get(), gh::Time::deltaTime());
}

std::shared_ptr<RecuitData> Canvas_recruitUI::RandomRecuit() {
    const auto& config = ConfigManager::Instance().config;
    if (!config) return nullptr;
    // The tier is drawn first and the row second, so a tier's chance does not depend on how many
    // rows it has. With two rows in tier 1, each comes up in 2.5% of the draws.
    const std::int32_t tier = TierOf(gh::Random::Range(1, 1001));
    const std::string bg = std::to_string(tier);
    std::vector<std::shared_ptr<RecuitData>> candidates;
    for (const auto& row : config->RecuitData)
        if (row && row->picBg == bg) candidates.push_back(row);
    if (candidates.empty()) {
        gh::Log::Warning("Canvas_recruitUI: the recruit table has no row of tier " + bg);
        return nullptr;
    }
    return candidates[static_cast<std::size_t>(gh::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Adds cards to itemsDictUI without clearing it; a redraw has to go through FreshItems.
void Canvas_recruitUI::Init() {
    GlobalData* hub = GlobalData::Instance;
    gh::SceneObject* templ = itemObj.Get();
    if (!hub || !hub->saveDomain || !templ) {
        gh::Log::Warning("Canvas_recruitUI: no game state or no card template; no cards");
        return;
    }
    const auto& running = hub->saveDomain->recruitDict;
    for (std::int32_t i = 1; i <= showMaxCount; ++i) {
        std::shared_ptr<RecuitData> chosen;
        // An empty tier, a running boost's row and a row already on offer each use up one try.
        for (int tries = 0; tries < kDrawsPerCard && !chosen; ++tries) {
            std::shared_ptr<RecuitData> row = RandomRecuit();
            if (!row) continue;
            auto active = running.find(static_cast<RecruitItemTypeEnum>(row->itemType));
            // recruitDict holds one boost per kind. Only the very row that runs is barred; another
            // row of the same kind may still be offered.
            if (active != running.end() && active->second.idK == row->ID) continue;  // that boost runs
            if (itemsDictUI.contains(row->ID)) continue;
            chosen = row;
        }
        if (!chosen) {
            gh::Log::Warning("Canvas_recruitUI: no further card could be drawn; the offer has " +
                             std::to_string(itemsDictUI.size()) + " cards");
            // Gives up on the remaining cards too, as they would be drawn under the same
            // exclusions.
            return;
        }
        gh::SceneObject* made = gh::Object::Instantiate(*templ, content ? content->transform() : transform());
        made->SetActive(true);
        ItemRecruitUI* card = made->GetComponent<ItemRecruitUI>();
        if (!card) {
            gh::Log::Error("Canvas_recruitUI: the card template has no ItemRecruitUI");
            // The copy is not in itemsDictUI yet, so FreshItems would never find it to remove it.
            gh::Object::Destroy(made);
            return;
        }
        card->UpdateUI(chosen);
        itemsDictUI[chosen->ID] = gh::Ref<ItemRecruitUI>(card);
    }
}

void Canvas_recruitUI::FreshItems() {
    // The map must be empty before Init: old IDs left in it would count as already on offer and be
    // barred from the new draw.
    for (auto& [id, card] : itemsDictUI)
        if (ItemRecruitUI* c = card.Get()) gh::Object::Destroy(c->gameObject());
    itemsDictUI.clear();
    Init();
}

void Canvas_recruitUI::Btn_Fresh_Click() {
    GlobalData* hub = GlobalData::Instance;
    // A redraw destroys the cards, and one of them may be waiting for its own video, so a pending
    // video anywhere blocks the click before diamonds are taken.
    if (!hub || videoPending() || AnyVideoPending()) return;
    if (hub->MinusDiamondK(ConfigManager::CostDiaRecruit)) FreshItems();
}

void Canvas_recruitUI::Btn_WatchAD_Click() {
    // Redraws here only when nothing has to be watched; after a video, WatchSuccess does it.
    if (ClickAd() == AdClick::PayNow) FreshItems();
}

void Canvas_recruitUI::WatchSuccess(int /*plf*/) {
    VideoAnswered();
    FreshItems();
    ReportSuccess();
}

// The cards stay as they are, so a failed video costs the player nothing of the current offer.
void Canvas_recruitUI::WatchFailed(int opt, int errorCode, int plf) {
    VideoAnswered();
    ReportFailed(opt, errorCode, plf);
}

void Canvas_recruitUI::Describe(gh::TypeBuilder<Canvas_recruitUI>& t) {
    t.Field("itemObj", &Canvas_recruitUI::itemObj)
        .Field("content", &Canvas_recruitUI::content)
        .Field("btnFresh", &Canvas_recruitUI::btnFresh)
        .Field("btnad", &Canvas_recruitUI::btnad)
        .Field("txtCost", &Canvas_recruitUI::txtCost)
        .Field("showMaxCount", &Canvas_recruitUI::showMaxCount)
        .Method("Init", &Canvas_recruitUI::Init)
        .Method("FreshItems", &Canvas_recruitUI::FreshItems)
        .Method("Btn_Fresh_Click", &Canvas_recruitUI::Btn_Fresh_Click)
        .Method("Btn_WatchAD_Click", &Canvas_recruitUI::Btn_WatchAD_Click);
}
