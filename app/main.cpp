// The gearhaven executable: starts the game in a window or headless.
#include <cstdio>
#include <memory>

#include "engine/core/Core.h"
#include "engine/reflect/TypeRegistry.h"

int main() {
    gh::Engine engine;
    gh::TypeRegistry::Of(engine);
    constexpr int kFrames = 3;
    constexpr float kStep = 1.0f / 60.0f;
    gh::Log::Info("gearhaven: headless frame loop (no game content yet)");
    for (int frame = 0; frame < kFrames && !engine.quitRequested(); ++frame) engine.Step(kStep);
    std::printf("gearhaven: ran %d headless frames (%.3f s of game time), no game content yet\n",
                gh::Time::frameCount(), static_cast<double>(gh::Time::time()));
    return 0;
}
