#include "src/data/LocalizeK.h"

#include "src/data/LocalizationGate.h"
#include "src/data/OxLocalization.h"

void LocalizeK::Start() {
    if (!CanLocalization()) return;
    txt = GetComponent<gh::Text>();
    if (gh::Text* label = txt.Get())
        label->SetText(Oxbow::OxLocalization::Instance().GetRightLanguage(localEnum));
}

void LocalizeK::OnEnable() {
    if (!CanLocalization()) return;
    if (gh::Text* label = txt.Get())
        label->SetText(Oxbow::OxLocalization::Instance().GetRightLanguage(localEnum));
}

void LocalizeK::Describe(gh::TypeBuilder<LocalizeK>& t) {
    t.Base<gh::Component>().Field("localEnum", &LocalizeK::localEnum);
}
