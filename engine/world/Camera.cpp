#include "engine/world/Camera.h"

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/world/WorldState.h"

namespace gh {
namespace {

// Perspective depths closer to zero than this are treated as this (the projection of a point
// in the eye's plane is undefined).
constexpr float kMinDepth = 1.0e-6f;

bool IsMainCandidate(const Camera* c) {
    return c && c->isActiveAndEnabled() && c->CompareTag(Camera::kMainCameraTag);
}

}  // namespace

Camera* Camera::main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    WorldState& state = WorldState::Of(*engine);
    if (Camera* cached = state.mainCamera_.Get(); IsMainCandidate(cached)) return cached;
    state.mainCamera_.Reset();
    for (Camera* c : Object::FindObjectsOfType<Camera>()) {
        if (IsMainCandidate(c)) {
            state.mainCamera_ = Ref<Camera>(c);
            return c;
        }
    }
    return nullptr;
}

int Camera::pixelWidth() const {
    Engine* e = gameObject() ? gameObject()->engine() : Engine::CurrentOrNull();
    return e ? WorldState::Of(*e).screenWidth() : WorldState::kDefaultScreenWidth;
}

int Camera::pixelHeight() const {
    Engine* e = gameObject() ? gameObject()->engine() : Engine::CurrentOrNull();
    return e ? WorldState::Of(*e).screenHeight() : WorldState::kDefaultScreenHeight;
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vec2 Camera::HalfExtentsAt(float depth) const {
    float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * depth;
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform* t = transform();
    Vec3 local = Quat::Inverse(t->rotation()) * (world - t->position());
    float depth = local.z;
    float scaleDepth = depth;
    if (!orthographic && std::fabs(scaleDepth) < kMinDepth) scaleDepth = kMinDepth;
    Vec2 half = HalfExtentsAt(orthographic ? 1.0f : scaleDepth);
    float vx = half.x != 0.0f ? 0.5f + 0.5f * local.x / half.x : 0.5f;
    float vy = half.y != 0.0f ? 0.5f + 0.5f * local.y / half.y : 0.5f;
    return {vx, vy, depth};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Transform* t = transform();
    Vec2 half = HalfExtentsAt(viewport.z);
    Vec3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
    return t->position() + t->rotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    Vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform()->forward());
    Vec3 far = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    return Ray(origin, far - origin);
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::optional<Vec3> Camera::ViewportToGroundPoint(Vec2 viewport, float groundY) const {
    Ray ray = ViewportPointToRay(viewport);
    Plane ground(Vec3::up(), Vec3(0.0f, groundY, 0.0f));
    float enter = 0.0f;
    if (!ground.Raycast(ray, enter)) return std::nullopt;
    return ray.GetPoint(enter);
}

std::optional<Vec3> Camera::ScreenToGroundPoint(Vec2 screen, float groundY) const {
    Vec3 vp = ScreenToViewportPoint(Vec3(screen));
    return ViewportToGroundPoint(vp.xy(), groundY);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Base<Component>()
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace gh
