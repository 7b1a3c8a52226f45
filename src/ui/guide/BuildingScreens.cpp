/*
 * Carries a building tap over to the screens through the BuildingScreenLink interface. The upgrade
 * screen is reached by its instance pointer, while lounge and gym screens are looked up by canvas
 * type and called by method name. A screen that does not exist is passed over without a message.
 */
#include "src/ui/guide/BuildingScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/factory/click/MachineClickByEasy.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/screens/Canvas_UpgradeUI.h"

namespace {

// Calls a screen's pointing method by name on its canvas, when the canvas has been made.
void CallOnScreen(CanvasTypeK type, std::string_view method, std::int32_t n) {
    UIManagerK* screens = UIManagerK::Existing();
    if (!screens) return;
    auto it = screens->canvasObjDict.find(type);
    gh::SceneObject* canvas = it == screens->canvasObjDict.end() ? nullptr : it->second.Get();
    if (!canvas) return;
    // A result of 0 means no component took the call, for example because the method name is not
    // registered; only that case is logged.
    if (gh::TypeRegistry::Of(gh::Engine::Current()).SendMessage(*canvas, method, gh::MethodArg(int(n))) == 0)
        gh::Log::Warning("building tap: nothing on " + canvas->name + " answers " + std::string(method));
}

class UiBuildingScreens final : public BuildingScreenLink {
public:
    void ShowWhichMachine(const std::string& dataName) override {
        if (Canvas_UpgradeUI* screen = Canvas_UpgradeUI::Instance) screen->ShowWhichMachine(dataName);
    }
    void SetShoWhichRest(CanvasTypeK screen, std::int32_t rest) override {
        CallOnScreen(screen, "SetShoWhichRest", rest);
    }
    void SetShoWhichGym(std::int32_t gym) override { CallOnScreen(CanvasTypeK::Canvas_gym, "SetShoWhichGym", gym); }
};

}  // namespace

void InstallBuildingScreenLink() {
    // The static object is built on the first call and lives until the program ends, so the
    // pointer stored in current stays valid.
    static UiBuildingScreens link;
    BuildingScreenLink::current = &link;
}
