#include "engine/world/WorldState.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace gh {

WorldState& WorldState::Of(Engine& engine) {
    if (auto* s = engine.FindModule<WorldState>()) return *s;
    return engine.AddModule(std::make_unique<WorldState>());
}

WorldState& WorldState::Current() {
    return Of(Engine::Current());
}

void WorldState::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("WorldState: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " refused");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

}  // namespace gh
