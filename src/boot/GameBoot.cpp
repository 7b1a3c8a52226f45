#include "src/boot/GameBoot.h"

#include <optional>

#include "engine/anim/Anim.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/sched/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"
#include "src/boot/BootTypes.h"
#include "src/camera/CameraTypes.h"
#include "src/factory/FactoryTypes.h"
#include "src/agents/AgentsTypes.h"
#include "src/framework/FrameworkTypes.h"
#include "src/framework/OxAudio.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"
#include "src/services/ServicesTypes.h"
#include "src/state/GlobalData.h"
#include "src/state/StateTypes.h"
#include "src/ui/GameUiTypes.h"
#include "src/ui/SettingCanvasUI.h"

void RegisterGameTypes(gh::TypeRegistry& registry) {
    gh::RegisterInputTypes(registry);
    gh::RegisterWorldTypes(registry);
    gh::RegisterUiTypes(registry);
    gh::RegisterAnimTypes(registry);
    gh::RegisterTweenTypes(registry);
    RegisterFrameworkTypes(registry);
    RegisterAgentsTypes(registry);
    RegisterStateTypes(registry);
    RegisterFactoryTypes(registry);
    RegisterServicesTypes(registry);
    RegisterCameraTypes(registry);
    RegisterGameUiTypes(registry);
    RegisterBootTypes(registry);
}

void InstallGameAssetKinds(gh::Resources& resources) {
    gh::RegisterWorldAssetKinds(resources);
    gh::RegisterUiAssetKinds(resources);
    gh::RegisterAnimAssetKinds(resources);
    gh::RegisterTweenAssetKinds(resources);
}

void InstallSoundSwitches() {
    Oxbow::OxAudio::SetSoundSwitches({
        [] {
            return SettingCanvasUI::Instance ? std::optional<bool>(SettingCanvasUI::Instance->fxOn)
                                             : std::nullopt;
        },
        [] {
            GlobalData* hub = GlobalData::Instance;
            return hub && hub->saveDomain ? std::optional<bool>(hub->saveDomain->music.fxOn) : std::nullopt;
        },
    });
}

void StartGearhaven(gh::Engine& engine) {
    RegisterGameTypes(gh::TypeRegistry::Of(engine));
    gh::Scheduler::Of(engine);
    InstallGameAssetKinds(gh::Resources::Of(engine));
    InstallSoundSwitches();
    InstallHubLinks();
    if (!GameServices::Current())
        GameServices::Install(engine, GameServices::Parts::ForDesktop(GameServices::ServerAddressSetting()));
    AdManager::Instance();  // the rewarded videos, kept for the whole run
    if (!engine.sceneManager().LoadScene(kBootScene))
        gh::Log::Error("StartGearhaven: the boot scene \"" + std::string(kBootScene) +
                       "\" could not be loaded");
}
