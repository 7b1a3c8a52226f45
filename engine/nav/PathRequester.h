#pragma once
// The per-object path requester: starts a search from a start to an end point and hands the
// answer, later in the same frame (after the update hooks) or after the module's answer delay,
// to its completion callbacks. One request is in flight at a time: a new one replaces the
// current, and a cancelled one is never answered.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/nav/Path.h"
#include "engine/reflect/TypeInfo.h"

namespace gh::nav {

class PathRequester : public Component {
public:
    using PathCallback = std::function<void(Path*)>;
    using CallbackId = std::uint64_t;

    PathRequester() = default;
    PathRequester(const PathRequester& o) : Component(o) {}  // callbacks, adjuster and request stay behind

    // Starts a search; the current request, if any, is cancelled (and recycled).
    Path* StartPath(const Vec3& start, const Vec3& end);
    // Starts the search of a path made by the caller (state Created).
    void StartPath(Path* path);
    // Cancels the current request; `pool` recycles it when nobody claimed it.
    void CancelCurrentPathRequest(bool pool = true);
    // The path of the last request (in flight or answered), or nullptr once the pool has handed
    // that path to another request.
    Path* GetCurrentPath() const { return current_ && current_->serial() == currentSerial_ ? current_ : nullptr; }
    // No request is in flight.
    bool IsDone() const {
        const Path* p = GetCurrentPath();
        return !p || p->state() == PathState::Returned;
    }

    CallbackId AddPathCallback(PathCallback callback);
    void RemovePathCallback(CallbackId id);

    // Replaces a path's start point before it is searched (the mover returns where it stands).
    std::function<Vec3()> adjustStartPoint;

    void OnDestroy() override;

    static void Describe(TypeBuilder<PathRequester>& t);

private:
    friend class NavSystem;
    void Deliver(Path* path);

    Path* current_ = nullptr;
    std::uint32_t currentSerial_ = 0;  // the serial current_ had when this requester started it
    std::vector<std::pair<CallbackId, PathCallback>> callbacks_;
    CallbackId nextId_ = 1;
};

}  // namespace gh::nav
