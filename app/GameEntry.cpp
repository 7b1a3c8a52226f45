#include "app/GameEntry.h"

#include "app/StatusLine.h"
#include "engine/core/SceneManager.h"
#include "engine/sched/Scheduler.h"
#include "src/boot/GameBoot.h"

namespace gearhaven {

// The game's start: the boot scene opens the save and its loading screen loads the map the save
// names. Nothing else in the app starts game content.
void GameEntry(gh::Engine& engine) {
    if (!HasStatusLineSource()) SetStatusLineSource(GameStatusLine);
    StartGearhaven(engine);
}

bool DevSceneEntry(gh::Engine& engine, const std::string& name) {
    RegisterGameTypes(gh::TypeRegistry::Of(engine));
    gh::Scheduler::Of(engine);
    InstallGameAssetKinds(gh::Resources::Of(engine));
    return engine.sceneManager().LoadScene("dev/" + name);
}

}  // namespace gearhaven
