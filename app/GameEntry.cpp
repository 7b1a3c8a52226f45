#include "app/GameEntry.h"

#include "src/boot/GameBoot.h"

namespace gearhaven {

// The game's start: the boot scene opens the save and its loading screen loads the map the save
// names. Nothing else in the app starts game content.
void GameEntry(gh::Engine& engine) {
    StartGearhaven(engine);
}

}  // namespace gearhaven
