#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/WaypointGraph.h"

namespace gh::nav {

void Path::Claim() { ++claims_; }

void Path::Release() {
    if (claims_ > 0) --claims_;
    if (claims_ == 0 && state_ == PathState::Returned && owner_) owner_->Recycle(this);
}

NavSystem::NavSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddStageHook(FrameStage::Update, [this] { Answer(); });
}

NavSystem::~NavSystem() {
    // Paths still held by someone outlive the module only as memory nobody recycles.
    for (auto& p : all_) p->owner_ = nullptr;
}

NavSystem& NavSystem::Of(Engine& engine) {
    if (auto* s = engine.FindModule<NavSystem>()) return *s;
    return engine.AddModule(std::make_unique<NavSystem>(engine));
}

NavSystem& NavSystem::Current() { return Of(Engine::Current()); }

Path* NavSystem::GetPath() {
    Path* p = nullptr;
    if (!free_.empty()) {
        p = free_.back();
        free_.pop_back();
    } else {
        all_.push_back(std::make_unique<Path>());
        p = all_.back().get();
        p->owner_ = this;
    }
    p->pooled_ = false;
    p->state_ = PathState::Created;
    p->claims_ = 0;
    p->error = false;
    p->kind = PathKind::PointToPoint;
    p->vectorPath.clear();
    ++p->serial_;
    return p;
}

void NavSystem::Recycle(Path* path) {
    if (!path || path->pooled_ || path->claims_ > 0) return;
    path->pooled_ = true;
    free_.push_back(path);
}

void NavSystem::Enqueue(PathRequester& requester, Path* path) {
    path->state_ = PathState::InProgress;
    pending_.push_back({Ref<PathRequester>(&requester), path, path->serial_, delayFrames_});
}

void NavSystem::Cancel(Path* path, bool pool) {
    if (!path) return;
    auto it = std::find_if(pending_.begin(), pending_.end(), [path](const Pending& p) { return p.path == path; });
    if (it != pending_.end()) {
        pending_.erase(it);
        path->error = true;
        path->state_ = PathState::Returned;
        if (pool) Recycle(path);
    }
}

void NavSystem::DefaultSearch(const Vec3& start, const Vec3& end, Path& path) {
    path.vectorPath.clear();
    if (WaypointGraph* graph = graph_.Get())
        if (graph->isActiveAndEnabled() && graph->FindPath(start, end, path.vectorPath)) return;
    path.vectorPath.push_back(start);
    path.vectorPath.push_back(end);
}

void NavSystem::SetGraph(WaypointGraph* graph) { graph_ = Ref<WaypointGraph>(graph); }

void NavSystem::UnsetGraph(WaypointGraph* graph) {
    if (graph_.Get() == graph) graph_ = Ref<WaypointGraph>();
}

void NavSystem::Answer() {
    if (pending_.empty()) return;
    answering_.clear();
    // Requests made by the callbacks below wait for the next frame.
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].framesLeft-- <= 0) {
            answering_.push_back(pending_[i]);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (const Pending& p : answering_) {
        Path* path = p.path;
        if (path->serial_ != p.serial) continue;
        PathRequester* requester = p.requester.Get();
        if (requester && requester->adjustStartPoint) path->startPoint = requester->adjustStartPoint();
        if (search_)
            search_->Search(path->startPoint, path->endPoint, *path);
        else
            DefaultSearch(path->startPoint, path->endPoint, *path);
        path->state_ = PathState::Returned;
        if (requester) requester->Deliver(path);
        if (path->claims_ == 0) Recycle(path);
    }
    answering_.clear();
}

// ---- requester ----

Path* PathRequester::StartPath(const Vec3& start, const Vec3& end) {
    Path* path = NavSystem::Current().GetPath();
    path->startPoint = start;
    path->endPoint = end;
    StartPath(path);
    return path;
}

void PathRequester::StartPath(Path* path) {
    if (!path) return;
    CancelCurrentPathRequest(true);
    current_ = path;
    currentSerial_ = path->serial();
    NavSystem::Current().Enqueue(*this, path);
}

void PathRequester::CancelCurrentPathRequest(bool pool) {
    // An answered path nobody kept goes back to the pool and may be in flight for another
    // requester by now: only this requester's own request is cancelled.
    if (Path* p = GetCurrentPath(); p && p->state() != PathState::Returned) NavSystem::Current().Cancel(p, pool);
}

PathRequester::CallbackId PathRequester::AddPathCallback(PathCallback callback) {
    CallbackId id = nextId_++;
    callbacks_.emplace_back(id, std::move(callback));
    return id;
}

void PathRequester::RemovePathCallback(CallbackId id) {
    std::erase_if(callbacks_, [id](const auto& c) { return c.first == id; });
}

void PathRequester::Deliver(Path* path) {
    if (path != GetCurrentPath()) return;
    // A callback may remove callbacks; walk by index over what was there.
    const std::size_t n = callbacks_.size();
    for (std::size_t i = 0; i < n && i < callbacks_.size(); ++i) {
        if (callbacks_[i].second) callbacks_[i].second(path);
    }
}

void PathRequester::OnDestroy() {
    CancelCurrentPathRequest(true);
    current_ = nullptr;
}

void PathRequester::Describe(TypeBuilder<PathRequester>& t) { t.Base<Component>(); }

}  // namespace gh::nav
