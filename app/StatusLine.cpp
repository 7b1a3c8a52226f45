#include "app/StatusLine.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "src/state/GlobalData.h"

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

bool HasStatusLineSource() {
    return static_cast<bool>(Source());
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

namespace gearhaven {

std::string GameStatusLine(gh::Engine& engine) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain || !hub->saveMultiDomain) return DefaultStatusLine(engine);
    const GameDataDomain& map = *hub->saveDomain;
    const std::int32_t carsSold = map.upgradeDict.empty() ? 0 : map.upgradeDict.begin()->second.madeNum;
    return "map " + std::to_string(hub->saveMultiDomain->sceneNum) + ", coins " + map.currency.money + ", diamonds " +
           std::to_string(map.currency.diamond) + ", stations " + std::to_string(map.upgradeDict.size()) +
           ", cars sold " + std::to_string(carsSold);
}

}  // namespace gearhaven
