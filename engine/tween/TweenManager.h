#pragma once
// TweenManager: the engine module that owns every tween and sequence and steps them in the
// frame's Tweens stage, on the scaled game clock or, for real-time tweens, on unscaled time.
// A tween whose target has been destroyed is killed before it is stepped again, without
// its completion callback. Installed on first use (TweenManager::Of).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenNode.h"

namespace gh {

class TweenManager final : public EngineModule {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Of(Engine& engine);
    static TweenManager& Current();

    // Takes a new top-level tween; it is first stepped in the next Tweens stage.
    template <class N>
    N& Add(std::unique_ptr<N> node) {
        N& ref = *node;
        Adopt(std::move(node));
        return ref;
    }
    detail::TweenNode* Find(std::uint64_t id) const;

    // Top-level tweens aimed at `target` (a Transform counts as its object): killed without
    // completion, or completed (jumped to their end, callbacks run). Returns how many.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target);
    void KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Running top-level tweens and sequences.
    int activeCount() const;

    // Ends a tween without completion, with the tweens of a sequence.
    void KillNode(detail::TweenNode& node);
    // Moves a tween into a sequence (it stops being stepped on its own).
    bool Nest(std::uint64_t child, std::uint64_t sequence);

    void Step();

private:
    void Adopt(std::unique_ptr<detail::TweenNode> node);
    void Erase(std::uint64_t id);
    void Sweep();
    static const Object* Normalise(const Object* target);

    Engine& engine_;
    StageHookId hook_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<detail::TweenNode>> nodes_;
    std::vector<std::uint64_t> top_;
    std::vector<std::uint64_t> sweepScratch_;  // the next frame's list, kept for its storage
    std::uint64_t nextId_ = 1;
};

}  // namespace gh
