#include "src/data/LocalizeK2.h"

#include <string>

#include "engine/core/Log.h"
#include "src/data/LocalizationGate.h"
#include "src/data/OxLocalization.h"

void LocalizeK2::Start() {
    if (!CanLocalization()) return;
    const std::string keyName =
        std::string(gh::EnumInfo<LocalizationPanelTypeEnum>::Name(panelType)) + gameObject()->name;
    const auto key = gh::EnumInfo<LocalEnum>::Parse(keyName);
    if (!key) {
        gh::Log::Error("LocalizeK2: " + keyName + " is not a text key (object " + gameObject()->name + ")");
        return;
    }
    localEnum = *key;
    txt = GetComponent<gh::Text>();
    GetWord();
}

void LocalizeK2::GetWord() {
    gh::Text* label = txt.Get();
    if (!label) return;
    std::string word = Oxbow::OxLocalization::Instance().GetRightLanguage(localEnum);
    const bool missing = word == Oxbow::OxLocalization::kErrorText;
    label->SetText(std::move(word));
    if (missing) gh::Log::Error("多语言错误----" + gameObject()->name);
}

void LocalizeK2::Describe(gh::TypeBuilder<LocalizeK2>& t) {
    t.Base<gh::Component>().Field("panelType", &LocalizeK2::panelType);
}
