#pragma once
// Sets up an engine with everything the game runs on: the component types of every engine
// module and of the framework in the type registry, the asset kinds of every module in
// Resources (templates and texts, sounds, materials, sprites, clips, animators, UI presets),
// delayed calls and routines, tweens, the animation system with Resources as its asset
// resolver, and the bridge that hands presses off the UI to the world. The app calls it once;
// whole-game tests call it on their own engine.

#include "engine/core/Engine.h"

namespace gearhaven {

void RegisterAllModules(gh::Engine& engine);

}  // namespace gearhaven
