#include "app/StatusLine.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace gearhaven {

namespace {
StatusLineSource& Source() {
    static StatusLineSource source;
    return source;
}
}  // namespace

void SetStatusLineSource(StatusLineSource source) {
    Source() = std::move(source);
}

std::string StatusLine(gh::Engine& engine) {
    return Source() ? Source()(engine) : DefaultStatusLine(engine);
}

std::string DefaultStatusLine(gh::Engine& engine) {
    gh::Scene* scene = engine.sceneManager().GetActiveScene();
    return "frame " + std::to_string(engine.timeState().frameCount) + ", scene " +
           (scene ? scene->name() : std::string("(none)"));
}

}  // namespace gearhaven
