#pragma once
// The one place the app hands over to the game (see GameEntry.cpp).

#include <string>

#include "engine/core/Engine.h"

namespace gearhaven {

// Called once, after every module is registered and the services are installed, before the
// first frame.
void GameEntry(gh::Engine& engine);

// A developer scene of content/scenes/dev/ instead of the game (every game type registered, no
// boot scene, no save); false when there is no such scene.
bool DevSceneEntry(gh::Engine& engine, const std::string& name);

}  // namespace gearhaven
