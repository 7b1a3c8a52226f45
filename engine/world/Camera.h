#pragma once
// Camera: an orthographic or perspective view from its object's pose (looking along the
// object's forward, +Z, with its up as screen up). Maps world points to viewport points
// (x, y from 0 at the bottom left to 1 at the top right, z = depth in world units in front
// of the camera) and to screen points (pixels, same origin), and back; casts rays through
// viewport and screen points; finds where such a ray meets a horizontal ground plane.
// Camera::main() is the first active, enabled camera tagged "MainCamera", cached until it
// is destroyed, disabled or re-tagged.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The main camera of the running engine, or nullptr when no active, enabled camera is
    // tagged "MainCamera". The result is cached; a search runs only when the cache is stale.
    static Camera* main();

    // The screen this camera draws to (WorldState's screen size).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width / height

    // World point to viewport point; z is the depth along the camera's forward (negative
    // behind the camera, where a perspective projection mirrors x and y).
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // Viewport point (z = depth in front of the camera) to world point.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;

    // Ray from the near plane through a viewport / screen point (z is ignored): along the
    // camera's forward for an orthographic camera, away from the eye for a perspective one.
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const { return ViewportPointToRay(Vec3(viewport)); }
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3(screen)); }

    // Where the ray through a viewport / screen point meets the horizontal plane y = groundY;
    // nothing when the ray runs parallel to it or away from it.
    std::optional<Vec3> ViewportToGroundPoint(Vec2 viewport, float groundY = 0.0f) const;
    std::optional<Vec3> ScreenToGroundPoint(Vec2 screen, float groundY = 0.0f) const;

    static void Describe(TypeBuilder<Camera>& t);

private:
    // Half width and height of the view at `depth` (constant for an orthographic camera).
    Vec2 HalfExtentsAt(float depth) const;
};

}  // namespace gh
