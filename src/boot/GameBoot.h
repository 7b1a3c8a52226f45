#pragma once
// The game's entry. StartGearhaven registers every component type the game's scenes and
// templates name, the game's asset kinds and the links between its subsystems, gives the engine
// its game services when the app has not, and loads the boot scene: its start-up component
// opens the save and the loading screen loads the map the save names.
//
//     gh::Engine engine;  ... the app's own set-up (window, command line) ...
//     StartGearhaven(engine);
//     while (!engine.quitRequested()) engine.Step(dt);

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"

inline constexpr std::string_view kBootScene = "Boot";

void StartGearhaven(gh::Engine& engine);

// The parts of StartGearhaven, for tests and content tools.
void RegisterGameTypes(gh::TypeRegistry& registry);
// The engine modules' asset kinds (sounds, materials, sprites, clips, animators, UI presets).
void InstallGameAssetKinds(gh::Resources& resources);
// The sound-effects switches of the audio: the settings screen's, else the current map's saved one.
void InstallSoundSwitches();
// What the game state asks of the screens, the tutorial, the report client and the loading screen.
void InstallHubLinks();
