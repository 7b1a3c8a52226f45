#pragma once
// TweenManager: the engine module that owns every tween and sequence and steps them in the
// frame's Tweens stage, on the scaled game clock or, for real-time tweens, on unscaled time.
// A tween whose target has been destroyed is killed before it is stepped again, without
// its completion callback. Installed on first use (TweenManager::Of).

#include <cstddef>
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

    // A fresh node of kind N for a new tween. Nodes of tweens that have ended are kept (their
    // captures released) and handed out again, as are the index entries that found them, so a
    // steady frame that starts and ends the same tweens makes no heap calls.
    template <class N>
    std::unique_ptr<N> NewNode() {
        const std::size_t kind = KindOf<N>();
        std::unique_ptr<N> node;
        if (kind < spare_.size() && !spare_[kind].nodes.empty()) {
            node.reset(static_cast<N*>(spare_[kind].nodes.back().release()));
            spare_[kind].nodes.pop_back();
        } else {
            node = std::make_unique<N>();
            if (kind >= spare_.size()) spare_.resize(kind + 1);
            spare_[kind].clear = [](detail::TweenNode& n) { static_cast<N&>(n) = N(); };
        }
        node->kind = kind;
        return node;
    }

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
    using NodeIndex = std::unordered_map<std::uint64_t, std::unique_ptr<detail::TweenNode>>;
    // Ended nodes of one kind, ready for reuse, and how to clear one.
    struct Spares {
        std::vector<std::unique_ptr<detail::TweenNode>> nodes;
        void (*clear)(detail::TweenNode&) = nullptr;
    };
    // At most this many ended nodes of a kind (and index entries) are kept for reuse.
    static constexpr std::size_t kMaxSpares = 512;

    template <class N>
    static std::size_t KindOf() {
        static const std::size_t kind = nextKind_++;
        return kind;
    }
    static inline std::size_t nextKind_ = 0;

    void Recycle(std::unique_ptr<detail::TweenNode> node);
    void Adopt(std::unique_ptr<detail::TweenNode> node);
    void Erase(std::uint64_t id);
    void Sweep();
    static const Object* Normalise(const Object* target);

    Engine& engine_;
    StageHookId hook_ = 0;
    NodeIndex nodes_;
    std::vector<NodeIndex::node_type> spareEntries_;
    std::vector<Spares> spare_;  // by node kind
    std::vector<std::uint64_t> top_;
    std::vector<std::uint64_t> sweepScratch_;  // the next frame's list, kept for its storage
    std::uint64_t nextId_ = 1;
};

}  // namespace gh
