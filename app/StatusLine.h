#pragma once
// The headless run's status line: what it says comes from one replaceable source, so the game
// can report its own state (map, coins, diamonds, stations built, cars sold) once it has one.
// Until a source is set, the line gives the frame count and the active scene's name.

#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace gearhaven {

using StatusLineSource = std::function<std::string(gh::Engine& engine)>;

// Replaces the source; an empty function puts the default back.
void SetStatusLineSource(StatusLineSource source);
bool HasStatusLineSource();
// The current source's text.
std::string StatusLine(gh::Engine& engine);
// "frame 300, scene Fixture".
std::string DefaultStatusLine(gh::Engine& engine);
// The game's figures once a map plays: "map 1, coins 20000, diamonds 100, stations 1, cars sold 0"
// (cars sold: the parts made at the first station, which every sold car passed); the default line
// until then.
std::string GameStatusLine(gh::Engine& engine);

}  // namespace gearhaven
