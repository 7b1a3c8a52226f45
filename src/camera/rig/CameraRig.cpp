/*
 * Keeps a goal pose for the camera and glides the real transform after it. Panning, tracking and
 * zooming write only the goal: lookPosition on the floor, zoomDist, and cameraPosition, which is
 * rebuilt from those two. Update then damps currentLookPosition and the transform towards that
 * goal. Init must come before the rest, because it finds the camera, sets the floor plane and
 * derives the first goal from the placed transform. The pan limits in lookBounds depend on the
 * view, so they are measured again on each Update and after each accepted zoom.
 */
#include "src/camera/rig/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/world/Damping.h"
#include "src/camera/input/InputController.h"

namespace {

// Returns 0 where the logarithm has no usable value: a base of 1 would divide by zero, and zero,
// negative or NaN input has no real result.
float LogBase(float v, float base) {
    if (!(base > 0.0f) || base == 1.0f || !(v > 0.0f)) return 0.0f;
    return std::log(v) / std::log(base);
}

}  // namespace

std::span<const gh::EnumEntry<StartZoomMode>> DescribeEnum(StartZoomMode*) {
    // Static storage keeps the returned span valid after the call.
    static constexpr gh::EnumEntry<StartZoomMode> entries[] = {
        GH_ENUM_ENTRY(StartZoomMode, NoChange),
        GH_ENUM_ENTRY(StartZoomMode, FurthestZoom),
        GH_ENUM_ENTRY(StartZoomMode, NearestZoom),
    };
    return entries;
}

void CameraRig::Init() {
    cachedCamera_ = GetComponent<gh::Camera>();
    m_FloorPlane = gh::Plane(gh::Vec3::up(), gh::Vec3(0.0f, floorY, 0.0f));
    gh::Transform* t = transform();
    _transform = t;
    gh::Ray ray(t->position(), t->forward());
    float enter = 0.0f;
    // A camera that does not look at the floor leaves both look positions as they were; zoomDist
    // below is then measured from those.
    if (m_FloorPlane.Raycast(ray, enter)) lookPosition = currentLookPosition = ray.GetPoint(enter);
    cameraPosition = t->position();
    // Both rotations turn the up vector into the direction from the look point to the camera. The
    // scene's own angle serves the furthest zoom, and zoomedCamAngle the nearest; without it the
    // angle stays the same at every zoom.
    m_MinZoomRotation = gh::Quat::FromToRotation(gh::Vec3::up(), -t->forward());
    gh::Transform* zoomed = zoomedCamAngle.Get();
    m_MaxZoomRotation = zoomed ? gh::Quat::FromToRotation(gh::Vec3::up(), -zoomed->forward()) : m_MinZoomRotation;
    zoomDist = rawZoomDist = gh::Vec3::Distance(currentLookPosition, cameraPosition);
    if (gh::Transform* ear = t->Find("AudioListener")) _audioListener = ear;
}

void CameraRig::Start() {
    RecalculateBoundingRect_RuntimeOptimize();
}

// Returns false and leaves out untouched when there is no camera or the ray misses the floor.
bool CameraRig::FloorPoint(gh::Vec2 screen, gh::Vec3& out) const {
    gh::Camera* cam = cachedCamera_.Get();
    if (!cam) return false;
    gh::Ray ray = cam->ScreenPointToRay(screen);
    float enter = 0.0f;
    if (!m_FloorPlane.Raycast(ray, enter)) return false;
    out = ray.GetPoint(enter);
    return true;
}

void CameraRig::RecalculateBounds(gh::Transform& t) {
    gh::Camera* cam = cachedCamera_.Get();
    if (!cam) return;
    const gh::Vec3 p0 = t.position();
    // The view is measured from the goal pose rather than the damped one, so the transform is
    // moved there for the measurement and put back at the end.
    t.SetPosition(cameraPosition);
    t.LookAt(lookPosition);
    if (cam->orthographic) {
        lookBounds = mapSize;
    } else {
        const gh::Vec2 screen = gh::Screen::size();
        gh::Vec3 a, b, c;
        // A view that misses the floor keeps the bounds it had.
        if (FloorPoint({0.0f, 0.0f}, a) && FloorPoint({0.0f, screen.y}, b) &&
            FloorPoint({screen.x / 2.0f, screen.y / 2.0f}, c)) {
            const float w = (a - c).x, depthLow = (a - c).z, depthHigh = (b - c).z;
            // Shrinks the map by what the view shows around its centre. With the map's x from -50
            // to 50 and the bottom left corner 20 left of the centre, w is -20 and the look point
            // may run from -30 to 30. Depth works the same way with the near and far edges, and
            // max keeps the sizes from going negative.
            lookBounds = gh::Rect(mapSize.x - w, mapSize.y - depthLow, std::max(2.0f * w + mapSize.width, 0.0f),
                                  std::max(depthLow + mapSize.height - depthHigh, 0.0f));
        }
    }
    t.SetPosition(p0);
    // The rotation is not saved; aiming at currentLookPosition again gives the one Update uses.
    t.LookAt(currentLookPosition);
}

void CameraRig::RecalculateBoundingRect_RuntimeOptimize() {
    if (gh::Transform* t = _transform.Get()) RecalculateBounds(*t);
}

void CameraRig::RecalculateBoundingRect_Editor() {
    RecalculateBounds(*transform());
}

gh::Vec3 CameraRig::GetToCamVector() const {
    const float span = furthestZoom - nearestZoom;
    const float r = span != 0.0f ? gh::Mathf::Clamp01((zoomDist - nearestZoom) / span) : 0.0f;
    // Eases out, so the angle changes fastest near the closest zoom: halfway, r = 0.5 gives s =
    // 0.75, three quarters of the way to the far angle.
    const float s = 1.0f - (1.0f - r) * (1.0f - r);
    return gh::Quat::Slerp(m_MaxZoomRotation, m_MinZoomRotation, s) * gh::Vec3::up();
}

void CameraRig::UpdateCameraOffset() {
    gh::Camera* cam = cachedCamera_.Get();
    // Only an orthographic view widens its pan limits as it zooms in; a perspective camera's size
    // property means nothing for its view.
    cameraOffest = cam && cam->orthographic ? TestCamConfig::Max_Camera_Size - cam->orthographicSize : 0.0f;
}

// Reads cameraOffest, so UpdateCameraOffset must run first. A negative offset can make the limits
// cross, and the middle is used then: 0 to 10 with -6 gives 6 and 4, so 5. The height passes
// through unchanged.
gh::Vec3 CameraRig::ClampLook(gh::Vec3 p) const {
    const float x0 = lookBounds.xMin() - cameraOffest, x1 = lookBounds.xMax() + cameraOffest;
    const float z0 = lookBounds.yMin() - cameraOffest, z1 = lookBounds.yMax() + cameraOffest;
    p.x = x0 <= x1 ? std::clamp(p.x, x0, x1) : (x0 + x1) / 2.0f;
    p.z = z0 <= z1 ? std::clamp(p.z, z0, z1) : (z0 + z1) / 2.0f;
    return p;
}

void CameraRig::PanTo(const gh::Vec3& position) {
    UpdateCameraOffset();
    gh::Vec3 p = ClampLook(position);
    lookPosition = {p.x, floorY, p.z};
    cameraPosition = lookPosition + GetToCamVector() * zoomDist;
}

void CameraRig::PanCamera(const gh::Vec3& panDelta) {
    UpdateCameraOffset();
    // The delta's height is added as well, whereas PanTo resets it to floorY; a pan along the
    // floor needs a delta with y = 0.
    lookPosition = ClampLook(lookPosition + panDelta);
    cameraPosition = lookPosition + GetToCamVector() * zoomDist;
}

void CameraRig::SetZoom(float newZoom) {
    if (!std::isfinite(newZoom)) return;
    if (springyZoom) {
        // The raw value keeps the full request, so further zooming and ZoomDecay work from it and
        // not from the squeezed distance.
        rawZoomDist = newZoom;
        if (newZoom > furthestZoom)
            zoomDist = furthestZoom + LogBase(std::min(newZoom, maxZoom) - furthestZoom + 1.0f, zoomLogFactor);
        else if (newZoom < nearestZoom)
            zoomDist = nearestZoom - LogBase(nearestZoom - newZoom + 1.0f, zoomLogFactor);
        else
            zoomDist = newZoom;
    } else {
        // With the limits the wrong way round, the inner min pins the zoom to furthestZoom instead
        // of handing std::clamp an invalid range.
        zoomDist = rawZoomDist = std::clamp(newZoom, std::min(nearestZoom, furthestZoom), furthestZoom);
    }
    RecalculateBoundingRect_RuntimeOptimize();
    // A zero pan clamps the look point to the new bounds and rebuilds cameraPosition at the new
    // distance.
    PanCamera(gh::Vec3::zero());
}

void CameraRig::ZoomCameraRelative(float zoomDelta) {
    SetZoom(rawZoomDist + zoomDelta);
}

// Lets a springy zoom slip back to its limit, a share of the excess per call: from 50 with limit
// 40, zoomRecoverSpeed 5 and 0.02 s it goes to 49. The max and min stop a long frame from
// overshooting the limit.
void CameraRig::ZoomDecay() {
    if (!springyZoom) return;
    const float raw = rawZoomDist, dt = gh::Time::deltaTime();
    if (raw > furthestZoom)
        SetZoom(std::max(furthestZoom, raw - (raw - furthestZoom) * zoomRecoverSpeed * dt));
    else if (raw < nearestZoom)
        SetZoom(std::min(nearestZoom, raw + (nearestZoom - raw) * zoomRecoverSpeed * dt));
}

// 0 at nearestZoom and 1 at furthestZoom. A springy zoom past either limit still reads 0 or 1, and
// equal limits read 0.
float CameraRig::CalculateZoomRatio() const {
    const float span = furthestZoom - nearestZoom;
    return span != 0.0f ? gh::Mathf::Clamp01((zoomDist - nearestZoom) / span) : 0.0f;
}

void CameraRig::StopTracking() {
    trackingObject.Reset();
}

// Null ends the tracking and leaves the goal where it is.
void CameraRig::TrackObject(gh::Transform* objectToTrack) {
    trackingObject = objectToTrack;
    if (objectToTrack) PanTo(objectToTrack->position());
}

void CameraRig::SmoothTo(const gh::Vec3& position, float speed) {
    const gh::Vec3 goal{position.x, floorY, position.z};
    // Moves the goal itself by a share of the way, without ClampLook; Update's damping then comes
    // on top.
    lookPosition = gh::Vec3::Lerp(lookPosition, goal, gh::Time::deltaTime() * speed);
    cameraPosition = lookPosition + GetToCamVector() * zoomDist;
}

gh::Ray CameraRig::GetRayForPointer(const PointerInfo& pointer) const {
    gh::Camera* cam = cachedCamera_.Get();
    return cam ? cam->ScreenPointToRay(pointer.currentPosition) : gh::Ray();
}

gh::Vec3 CameraRig::GetScreenPos(const gh::Vec3& worldPos) const {
    gh::Camera* cam = cachedCamera_.Get();
    return cam ? cam->WorldToScreenPoint(worldPos) : gh::Vec3::zero();
}

void CameraRig::Update() {
    // Comes before the tracking step so that PanTo clamps against the current bounds.
    RecalculateBoundingRect_RuntimeOptimize();
    if (gh::Transform* tracked = trackingObject.Get()) {
        PanTo(tracked->position());
        // An object that has gone inactive is followed this one last time and then dropped.
        if (!tracked->gameObject()->activeInHierarchy()) trackingObject.Reset();
    }
    const float dt = gh::Time::deltaTime();
    currentLookPosition = gh::SmoothDamp(currentLookPosition, lookPosition, m_CurrentLookVelocity, lookDampFactor, dt);
    gh::Transform* t = transform();
    t->SetPosition(gh::SmoothDamp(t->position(), cameraPosition, m_CurrentCamVelocity, movementDampFactor, dt));
    // Aims after the move, since the direction depends on the new position.
    t->LookAt(currentLookPosition);
}

// Run-time state such as lookPosition and zoomDist is not registered; Init derives it from the
// scene.
void CameraRig::Describe(gh::TypeBuilder<CameraRig>& t) {
    t.Base<gh::Component>()
        .Field("lookDampFactor", &CameraRig::lookDampFactor)
        .Field("movementDampFactor", &CameraRig::movementDampFactor)
        .Field("nearestZoom", &CameraRig::nearestZoom)
        .Field("furthestZoom", &CameraRig::furthestZoom)
        .Field("maxZoom", &CameraRig::maxZoom)
        .Field("zoomLogFactor", &CameraRig::zoomLogFactor)
        .Field("zoomRecoverSpeed", &CameraRig::zoomRecoverSpeed)
        .Field("floorY", &CameraRig::floorY)
        .Field("zoomedCamAngle", &CameraRig::zoomedCamAngle)
        .Field("mapSize", &CameraRig::mapSize)
        .Field("springyZoom", &CameraRig::springyZoom)
        .Field("UICamera", &CameraRig::UICamera)
        .Method("StopTracking", &CameraRig::StopTracking);
}

// Needs the rig's Init to have run, as a later Init would overwrite this goal from the transform.
// The zoom is set before the pan because PanTo places the camera using zoomDist and clamps to the
// bounds.
void CameraInitialState::Start() {
    CameraRig* rig = GetComponent<CameraRig>();
    if (!rig) return;
    if (startZoomMode == StartZoomMode::NearestZoom)
        rig->SetZoom(rig->nearestZoom);
    else if (startZoomMode == StartZoomMode::FurthestZoom)
        rig->SetZoom(rig->furthestZoom);
    if (gh::Transform* at = initialLookAt.Get()) rig->PanTo(at->position());
}

void CameraInitialState::Describe(gh::TypeBuilder<CameraInitialState>& t) {
    t.Base<gh::Component>()
        .Field("startZoomMode", &CameraInitialState::startZoomMode)
        .Field("initialLookAt", &CameraInitialState::initialLookAt);
}
