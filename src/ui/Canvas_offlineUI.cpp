#include "src/ui/Canvas_offlineUI.h"

#include "src/data/ConfigManager.h"
#include "src/data/OxLocalization.h"
#include "src/framework/OxNumber.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"

void Canvas_offlineUI::Awake() {
    Instance = this;
}

void Canvas_offlineUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Canvas_offlineUI::UpdateUI() {
    GlobalData* hub = GlobalData::Instance;
    const std::int64_t away = hub ? hub->OfflineInterval : 0;
    const Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    desText = texts.GetRightLanguage(LocalEnum::offlineDesLeft) + "<color=#07C1CD>" + GlobalData::TimeFormat(away) +
              "</color>" + texts.GetRightLanguage(LocalEnum::offlineDesRight);
    reward = RuleManager::GetOfflineReward(away);
    if (gh::Text* t = txtDes.Get()) t->SetText(desText);
    if (gh::Text* t = txtReward.Get()) t->SetText("+" + Oxbow::OxNumber::serializeNumber(reward));
    if (gh::Text* t = txtPrice.Get()) t->SetText(std::to_string(ConfigManager::offlineDiaCost));
}

void Canvas_offlineUI::Describe(gh::TypeBuilder<Canvas_offlineUI>& t) {
    t.Field("txtDes", &Canvas_offlineUI::txtDes)
        .Field("txtReward", &Canvas_offlineUI::txtReward)
        .Field("txtPrice", &Canvas_offlineUI::txtPrice);
}
