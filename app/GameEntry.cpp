#include "app/GameEntry.h"

#include "app/FixtureScene.h"

namespace gearhaven {

// ======================================================================================
// The game's start. For now it opens the placeholder scene built in code (FixtureScene);
// this is the function to point at the game's boot code (boot scene, loading screen) once
// that exists. Nothing else in the app starts game content.
// ======================================================================================
void GameEntry(gh::Engine& engine) {
    LoadFixtureScene(engine);
}

}  // namespace gearhaven
