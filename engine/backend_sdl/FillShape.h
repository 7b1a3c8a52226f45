#pragma once
// The part of an image that a filled image shows, in the image's unit square (u, v from 0 at
// the bottom left to 1 at the top right), as a triangle fan: triangles (fan[0], fan[i],
// fan[i + 1]). A radial fill sweeps around the centre from the middle of its origin edge;
// a horizontal bar grows from the left (origin Right: from the right), a vertical bar from
// the bottom (origin Top: from the top). An amount of 0 shows nothing, 1 the whole square.

#include <vector>

#include "engine/core/Vec.h"
#include "engine/ui/Image.h"

namespace gh {

std::vector<Vec2> FillFan(FillMethod method, FillOrigin origin, float amount, bool clockwise);

// Whether a point lies inside one of the fan's triangles (edges count as inside).
bool FanContains(const std::vector<Vec2>& fan, Vec2 point);

}  // namespace gh
