#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace gh {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddStageHook(FrameStage::Tweens, [this] { Step(); });
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(Engine& engine) {
    if (auto* m = engine.FindModule<TweenManager>()) return *m;
    return engine.AddModule(std::make_unique<TweenManager>(engine));
}

TweenManager& TweenManager::Current() {
    return Of(Engine::Current());
}

void TweenManager::Adopt(std::unique_ptr<detail::TweenNode> node) {
    node->id = nextId_++;
    node->manager = this;
    top_.push_back(node->id);
    if (spareEntries_.empty()) {
        nodes_.emplace(node->id, std::move(node));
        return;
    }
    NodeIndex::node_type entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    entry.key() = node->id;
    entry.mapped() = std::move(node);
    nodes_.insert(std::move(entry));
}

void TweenManager::Recycle(std::unique_ptr<detail::TweenNode> node) {
    const std::size_t kind = node->kind;
    if (kind >= spare_.size() || !spare_[kind].clear || spare_[kind].nodes.size() >= kMaxSpares)
        return;  // freed here
    spare_[kind].clear(*node);  // what its callbacks held goes now, as when it was freed
    spare_[kind].nodes.push_back(std::move(node));
}

detail::TweenNode* TweenManager::Find(std::uint64_t id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second.get();
}

const Object* TweenManager::Normalise(const Object* target) {
    if (auto* t = dynamic_cast<const Transform*>(target)) return t->gameObject();
    return target;
}

void TweenManager::KillNode(detail::TweenNode& node) {
    node.killed = true;
    if (auto* seq = dynamic_cast<detail::SequenceNode*>(&node))
        for (auto& item : seq->items)
            if (auto* child = Find(item.child)) KillNode(*child);
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (complete) return Complete(target);
    const Object* t = Normalise(target);
    if (!t) return 0;
    int n = 0;
    for (std::uint64_t id : std::vector<std::uint64_t>(top_)) {
        detail::TweenNode* node = Find(id);
        if (node && !node->Done() && node->parent == 0 && node->hasTarget && node->target.GetObject() == t) {
            KillNode(*node);
            ++n;
        }
    }
    return n;
}

int TweenManager::Complete(const Object* target) {
    const Object* t = Normalise(target);
    if (!t) return 0;
    int n = 0;
    for (std::uint64_t id : std::vector<std::uint64_t>(top_)) {
        detail::TweenNode* node = Find(id);
        if (node && !node->Done() && node->parent == 0 && node->hasTarget && node->target.GetObject() == t) {
            node->CompleteNow();
            ++n;
        }
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    for (std::uint64_t id : std::vector<std::uint64_t>(top_)) {
        detail::TweenNode* node = Find(id);
        if (!node || node->Done() || node->parent != 0) continue;
        if (complete && !node->TargetDead())
            node->CompleteNow();
        else
            KillNode(*node);
    }
}

bool TweenManager::IsTweening(const Object* target) const {
    const Object* t = Normalise(target);
    if (!t) return false;
    for (std::uint64_t id : top_) {
        detail::TweenNode* node = Find(id);
        if (node && !node->Done() && node->parent == 0 && node->hasTarget && node->target.GetObject() == t)
            return true;
    }
    return false;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (std::uint64_t id : top_) {
        detail::TweenNode* node = Find(id);
        if (node && !node->Done() && node->parent == 0) ++n;
    }
    return n;
}

bool TweenManager::Nest(std::uint64_t child, std::uint64_t sequence) {
    detail::TweenNode* c = Find(child);
    if (!c || c->Done() || child == sequence) return false;
    if (c->parent != 0 || c->started || c->delayElapsed > 0.0f) {
        Log::Warning("Sequence: a tween that is already running or nested cannot be added");
        return false;
    }
    c->parent = sequence;
    return true;
}

void TweenManager::Step() {
    const TimeState& ts = engine_.timeState();
    // Tweens made by callbacks during this pass wait for the next frame.
    const std::size_t count = top_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenNode* node = Find(top_[i]);
        if (!node || node->Done() || node->parent != 0) continue;
        if (node->TargetDead()) {
            KillNode(*node);
            continue;
        }
        float dt = (node->realTime ? ts.unscaledDeltaTime : ts.deltaTime) * node->timeScale;
        node->Advance(dt);
    }
    Sweep();
}

void TweenManager::Erase(std::uint64_t id) {
    auto it = nodes_.find(id);
    if (it == nodes_.end()) return;
    NodeIndex::node_type entry = nodes_.extract(it);
    std::unique_ptr<detail::TweenNode> node = std::move(entry.mapped());
    if (spareEntries_.size() < kMaxSpares) spareEntries_.push_back(std::move(entry));
    if (auto* seq = dynamic_cast<detail::SequenceNode*>(node.get()))
        for (auto& item : seq->items)
            if (item.child) Erase(item.child);
    Recycle(std::move(node));
}

void TweenManager::Sweep() {
    // The two lists trade storage each frame, so a steady frame makes no heap calls.
    std::vector<std::uint64_t>& keep = sweepScratch_;
    keep.clear();
    keep.reserve(top_.size());
    for (std::uint64_t id : top_) {
        detail::TweenNode* node = Find(id);
        if (!node) continue;
        if (node->parent != 0) continue;  // now owned by its sequence
        if (node->Done())
            Erase(id);
        else
            keep.push_back(id);
    }
    top_.swap(keep);
    keep.clear();
}

}  // namespace gh
