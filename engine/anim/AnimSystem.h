#pragma once
// AnimSystem: the engine module that steps every enabled clip player and state animator in
// the frame's Animation stage (after tweens, before scene-load progress), on the scaled
// game clock, and delivers their clip events. Installed when the first player is enabled.
// Asset arguments of clip events are looked up through the asset resolver (the resource
// loader, once the game wires it up).

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace gh {

class AnimatedComponent;

class AnimSystem final : public EngineModule {
public:
    using AssetResolver = std::function<std::shared_ptr<Asset>(std::string_view path)>;

    explicit AnimSystem(Engine& engine);
    ~AnimSystem() override;
    AnimSystem(const AnimSystem&) = delete;
    AnimSystem& operator=(const AnimSystem&) = delete;

    static AnimSystem& Of(Engine& engine);
    static AnimSystem& Current();

    void SetAssetResolver(AssetResolver resolver) { resolver_ = std::move(resolver); }
    // The asset at a resource path, or nullptr (logged) when there is none or no resolver.
    std::shared_ptr<Asset> ResolveAsset(std::string_view path) const;

    // Players and animators that step this frame.
    int runningCount() const;

private:
    friend class AnimatedComponent;
    void Add(AnimatedComponent& c);
    void Remove(AnimatedComponent& c);
    void Step();

    Engine& engine_;
    StageHookId hook_ = 0;
    AssetResolver resolver_;
    std::vector<Ref<AnimatedComponent>> running_;
    std::vector<Ref<AnimatedComponent>> passScratch_;
};

}  // namespace gh
