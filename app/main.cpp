// The gearhaven executable: starts the game in a window or headless.
#include <cstdio>

#include "engine/core/Log.h"

int main() {
    gh::Log::Info("gearhaven: headless frame loop (no game content yet)");
    for (int frame = 1; frame <= 3; ++frame) std::printf("frame %d\n", frame);
    return 0;
}
