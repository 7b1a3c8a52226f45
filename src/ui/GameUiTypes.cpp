#include "src/ui/GameUiTypes.h"

#include "src/ui/SettingCanvasUI.h"

void RegisterGameUiTypes(gh::TypeRegistry& registry) {
    registry.Register<SettingCanvasUI>("SettingCanvasUI");
}
