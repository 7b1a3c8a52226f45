#pragma once
// All maths types in one include: Mathf, Vec2, Vec3, Quat, Color, Rect, Bounds, Plane, Ray.

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec.h"
