/*
 * Builds one card for each usable row of the map table and turns a choice into a change of map.
 * Start clones the template and numbers the cards from 1, the arrows move nowSceneNum within those
 * numbers, and Btn_Buy_Click stores the map's ID and passes it to the loadScene callback.
 */
#include "src/ui/screens/Canvas_ChangeSceneUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/data/ConfigManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/screens/itemCarUI.h"

void Canvas_ChangeSceneUI::Awake() {
    Instance = this;
}

void Canvas_ChangeSceneUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Canvas_ChangeSceneUI::Start() {
    const auto& config = ConfigManager::Instance().config;
    gh::SceneObject* templ = itemObj.Get();
    if (!config || !templ) {
        gh::Log::Warning("Canvas_ChangeSceneUI: no map table or card template, no cards");
        return;
    }
    std::int32_t k = 0;
    for (const auto& row : config->SceneData) {
        if (!row) continue;
        // Without a content object the cards hang under this screen's own transform.
        gh::SceneObject* made = gh::Object::Instantiate(*templ, content ? content->transform() : transform());
        made->SetActive(true);
        itemCarUI* card = made->GetComponent<itemCarUI>();
        if (!card) continue;
        // Counts only rows that yield a card, so numbers have no gaps: if the second of three rows
        // is null, the cards are 1 and 2. This is a position and may differ from row.ID.
        card->sceneNum = ++k;
        card->UpdateUI(row);
        allItemsDict[k] = card;
    }
    allNum = static_cast<std::int32_t>(allItemsDict.size());
    Clamp();
}

void Canvas_ChangeSceneUI::Clamp() {
    // No wrap-around: with three cards, 4 becomes 3 and 0 becomes 1. Fewer than two cards give 1,
    // which also keeps std::clamp from getting an upper bound below its lower one.
    nowSceneNum = allNum < 2 ? 1 : std::clamp(nowSceneNum, 1, allNum);
}

void Canvas_ChangeSceneUI::Btn_Buy_Click(const SceneData& row) {
    if (loading_) return;
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveMultiDomain) return;
    loading_ = true;
    // Stored before the callback runs, so loading code that reads the current map finds the new
    // one.
    hub->saveMultiDomain->sceneNum = row.ID;
    gh::Log::Info("  你将要切换到的场景是： " + std::to_string(row.ID));
    if (loadScene)
        loadScene(row.ID, true);
    else
        gh::Log::Warning("Canvas_ChangeSceneUI: no loading screen to load map " + std::to_string(row.ID));
}

void Canvas_ChangeSceneUI::Btn_Left_Click() {
    --nowSceneNum;
    Clamp();
}

void Canvas_ChangeSceneUI::Btn_Right_Click() {
    ++nowSceneNum;
    Clamp();
}

// Acts as a press on the card at position 2, which is a card number and not a map ID. Does nothing
// if that card is absent or destroyed.
void Canvas_ChangeSceneUI::GuidBuyScene() {
    auto it = allItemsDict.find(2);
    if (it != allItemsDict.end())
        if (itemCarUI* card = it->second.Get()) card->Btn_Buy_Click();
}

void Canvas_ChangeSceneUI::Describe(gh::TypeBuilder<Canvas_ChangeSceneUI>& t) {
    t.Field("content", &Canvas_ChangeSceneUI::content)
        .Field("itemObj", &Canvas_ChangeSceneUI::itemObj)
        .Field("btnLeft", &Canvas_ChangeSceneUI::btnLeft)
        .Field("btnRight", &Canvas_ChangeSceneUI::btnRight)
        .Field("nowSceneNum", &Canvas_ChangeSceneUI::nowSceneNum)
        .Method("Btn_Left_Click", &Canvas_ChangeSceneUI::Btn_Left_Click)
        .Method("Btn_Right_Click", &Canvas_ChangeSceneUI::Btn_Right_Click)
        .Method("GuidBuyScene", &Canvas_ChangeSceneUI::GuidBuyScene);
}
