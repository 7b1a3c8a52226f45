#pragma once
// A searched path: the ordered points from a start to an end, with an error flag and the
// pipeline state. Paths are recycled by the navigation module: whoever keeps a delivered path
// claims it and releases it when done; a path nobody claimed goes back to the pool once its
// completion callbacks have run.

#include <cstdint>
#include <vector>

#include "engine/core/Vec.h"

namespace gh::nav {

class NavSystem;

enum class PathState {
    Created,     // made, search not started
    InProgress,  // waiting for its answer
    Returned,    // answered (completion callbacks run)
};

enum class PathKind {
    PointToPoint,
};

class Path {
public:
    std::vector<Vec3> vectorPath;  // the points, start first
    Vec3 startPoint;
    Vec3 endPoint;
    bool error = false;
    PathKind kind = PathKind::PointToPoint;

    PathState state() const { return state_; }
    int claims() const { return claims_; }
    // Grows each time the pool hands the path out again: a holder compares it to tell whether the
    // path is still the one it asked for.
    std::uint32_t serial() const { return serial_; }

    void Claim();
    // Drops one claim; the last release of a returned path recycles it.
    void Release();

private:
    friend class NavSystem;
    PathState state_ = PathState::Created;
    int claims_ = 0;
    bool pooled_ = false;
    std::uint32_t serial_ = 0;  // grows at every reuse
    NavSystem* owner_ = nullptr;
};

}  // namespace gh::nav
