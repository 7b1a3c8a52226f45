#include "src/ui/SettingCanvasUI.h"

void SettingCanvasUI::Awake() {
    Instance = this;
}

void SettingCanvasUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SettingCanvasUI::Describe(gh::TypeBuilder<SettingCanvasUI>& t) {
    t.Field("fxOn", &SettingCanvasUI::fxOn);
}
