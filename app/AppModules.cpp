#include "app/AppModules.h"

#include "app/WorldPointerBridge.h"
#include "engine/anim/Anim.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sched/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"
#include "src/framework/FrameworkTypes.h"

namespace gearhaven {

void RegisterAllModules(gh::Engine& engine) {
    gh::TypeRegistry& types = gh::TypeRegistry::Of(engine);
    gh::RegisterInputTypes(types);
    gh::RegisterWorldTypes(types);
    gh::RegisterUiTypes(types);
    gh::RegisterAnimTypes(types);
    gh::RegisterTweenTypes(types);
    RegisterFrameworkTypes(types);

    gh::Resources& resources = gh::Resources::Of(engine);
    gh::RegisterWorldAssetKinds(resources);
    gh::RegisterUiAssetKinds(resources);
    gh::RegisterAnimAssetKinds(resources);
    gh::RegisterTweenAssetKinds(resources);

    gh::Scheduler::Of(engine);
    gh::TweenManager::Of(engine);
    gh::AnimSystem::Of(engine).SetAssetResolver(
        [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
    WorldPointerBridge::Install(engine);
}

}  // namespace gearhaven
