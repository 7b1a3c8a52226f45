// The gearhaven executable: starts the game in a window or headless.
#include <cstdio>

#include "engine/core/Core.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sched/Scheduler.h"

int main() {
    gh::Engine engine;
    gh::TypeRegistry::Of(engine);
    gh::Scheduler::Of(engine);
    gh::Resources::Of(engine);

    constexpr int kFrames = 3;
    constexpr float kStep = 1.0f / 60.0f;
    for (int frame = 0; frame < kFrames && !engine.quitRequested(); ++frame) engine.Step(kStep);
    std::printf("gearhaven: ran %d headless frames (%.3f s of game time); no game content yet\n",
                gh::Time::frameCount(), static_cast<double>(gh::Time::time()));
    return 0;
}
