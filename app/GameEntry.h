#pragma once
// The one place the app hands over to the game (see GameEntry.cpp).

#include "engine/core/Engine.h"

namespace gearhaven {

// Called once, after every module is registered and the services are installed, before the
// first frame.
void GameEntry(gh::Engine& engine);

}  // namespace gearhaven
