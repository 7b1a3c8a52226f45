#include "app/GameEntry.h"

#include "app/StatusLine.h"
#include "src/boot/GameBoot.h"

namespace gearhaven {

// The game's start: the boot scene opens the save and its loading screen loads the map the save
// names. Nothing else in the app starts game content.
void GameEntry(gh::Engine& engine) {
    if (!HasStatusLineSource()) SetStatusLineSource(GameStatusLine);
    StartGearhaven(engine);
}

}  // namespace gearhaven
