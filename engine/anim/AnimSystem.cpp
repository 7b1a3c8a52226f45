#include "engine/anim/AnimSystem.h"

#include "engine/anim/AnimatedComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace gh {

AnimSystem::AnimSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddStageHook(FrameStage::Animation, [this] { Step(); });
}

AnimSystem::~AnimSystem() = default;

AnimSystem& AnimSystem::Of(Engine& engine) {
    if (auto* s = engine.FindModule<AnimSystem>()) return *s;
    return engine.AddModule(std::make_unique<AnimSystem>(engine));
}

AnimSystem& AnimSystem::Current() {
    return Of(Engine::Current());
}

std::shared_ptr<Asset> AnimSystem::ResolveAsset(std::string_view path) const {
    std::shared_ptr<Asset> a = resolver_ ? resolver_(path) : nullptr;
    if (!a) Log::Error("Clip event: no asset at '" + std::string(path) + "'");
    return a;
}

int AnimSystem::runningCount() const {
    return static_cast<int>(
        std::count_if(running_.begin(), running_.end(), [](const auto& r) { return bool(r); }));
}

void AnimSystem::Add(AnimatedComponent& c) {
    running_.emplace_back(&c);
}

void AnimSystem::Remove(AnimatedComponent& c) {
    auto it = std::find_if(running_.begin(), running_.end(),
                           [&](const auto& r) { return r.GetObject() == static_cast<Object*>(&c); });
    if (it != running_.end()) running_.erase(it);
}

void AnimSystem::Step() {
    const float dt = engine_.timeState().deltaTime;
    // Players enabled during the pass start next frame; disabled ones stop at once.
    // The pass list's storage is kept from frame to frame (a nested pass makes its own).
    std::vector<Ref<AnimatedComponent>> pass;
    pass.swap(passScratch_);
    pass.assign(running_.begin(), running_.end());
    for (const auto& r : pass)
        if (AnimatedComponent* c = r.Get())
            if (c->isActiveAndEnabled()) c->AnimStep(dt);
    pass.clear();
    passScratch_.swap(pass);
    std::erase_if(running_, [](const auto& r) { return !r; });
}

}  // namespace gh
