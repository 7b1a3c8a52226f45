#pragma once
// The path service: the engine module that owns every path (a pool, claimed and released), keeps
// the requests in flight and answers them in the Update stage after the update hooks, or a set
// number of frames later. The answer is the straight segment from start to end, or, where the
// scene holds an active WaypointGraph, the polyline found by A* over its points. Both are
// deterministic; in steady use nothing is allocated (paths and search scratch are reused).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/nav/Path.h"

namespace gh::nav {

class PathRequester;
class WaypointGraph;

// A replaceable search (tests fake slow or failing searches with it).
class PathSearch {
public:
    virtual ~PathSearch() = default;
    // Fills `path.vectorPath` from `start` to `end`, or sets `path.error`.
    virtual void Search(const Vec3& start, const Vec3& end, Path& path) = 0;
};

class NavSystem final : public EngineModule {
public:
    explicit NavSystem(Engine& engine);
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    static NavSystem& Of(Engine& engine);
    static NavSystem& Current();

    // A fresh path from the pool (state Created, no claims).
    Path* GetPath();
    // The search used instead of the built-in one (nullptr: built-in). Not owned.
    void SetSearch(PathSearch* search) { search_ = search; }
    // Frames between a request and its answer (0: the same frame).
    void SetAnswerDelayFrames(int frames) { delayFrames_ = frames < 0 ? 0 : frames; }

    // Paths made so far, and those waiting in the pool (for tests and the benchmark).
    std::size_t pathCount() const { return all_.size(); }
    std::size_t freePathCount() const { return free_.size(); }
    std::size_t pendingCount() const { return pending_.size(); }

    // The built-in search: straight, or over the scene's waypoint graph.
    void DefaultSearch(const Vec3& start, const Vec3& end, Path& path);

    // The active waypoint graph (the one enabled last); graphs register themselves.
    void SetGraph(WaypointGraph* graph);
    void UnsetGraph(WaypointGraph* graph);

private:
    friend class PathRequester;
    friend class Path;
    struct Pending {
        Ref<PathRequester> requester;
        Path* path;
        std::uint32_t serial;
        int framesLeft;
    };

    void Enqueue(PathRequester& requester, Path* path);
    void Cancel(Path* path, bool pool);
    void Recycle(Path* path);
    void Answer();

    Engine& engine_;
    StageHookId hook_ = 0;
    PathSearch* search_ = nullptr;
    Ref<WaypointGraph> graph_;
    int delayFrames_ = 0;
    std::vector<std::unique_ptr<Path>> all_;
    std::vector<Path*> free_;
    std::vector<Pending> pending_;
    std::vector<Pending> answering_;
};

}  // namespace gh::nav
