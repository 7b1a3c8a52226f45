/*
 * Turns gesture events into camera movement. Awake subscribes the handlers and then calls
 * InitWorldCamera, which puts root and camera into the starting pose and sets the bounds. Swipes
 * and outside callers do not move the root themselves: they write TargetPos, and FixedUpdate
 * glides the root there and runs the queued callbacks on arrival. Pinch and twist act on the
 * transforms at once, and each switches the other gesture off until it ends.
 */
#include "src/camera/gesture/CameraManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"

void CameraRange::Describe(gh::TypeBuilder<CameraRange>& t) {
    t.Field("min", &CameraRange::min).Field("max", &CameraRange::max);
}

// Looks the object up again on each call until it is found, so this can return null and callers
// check for it.
gh::Transform* CameraManager::CameraRoot() {
    if (!CameraRoot_.Get())
        if (gh::SceneObject* o = gh::SceneObject::Find("MainCamera")) CameraRoot_ = o->transform();
    return CameraRoot_.Get();
}

gh::SceneObject* CameraManager::WorldCameraObj() {
    if (!WorldCameraObj_.Get()) WorldCameraObj_ = gh::SceneObject::Find("WorldCamera");
    return WorldCameraObj_.Get();
}

gh::Camera* CameraManager::WorldCamera() {
    if (!WorldCamera_.Get())
        if (gh::SceneObject* o = WorldCameraObj()) WorldCamera_ = o->GetComponent<gh::Camera>();
    return WorldCamera_.Get();
}

float CameraManager::GetCameraDistance() {
    gh::Transform* root = CameraRoot();
    gh::SceneObject* cam = WorldCameraObj();
    return root && cam ? gh::Vec3::Distance(root->position(), cam->transform()->position()) : 0.0f;
}

void CameraManager::Awake() {
    gh::FixedUpdateBehaviour::Awake();
    Instance = this;
    // Measured before InitWorldCamera moves both objects, so it keeps the distance set up in the
    // scene.
    OriginDistance = GetCameraDistance();
    if (gh::Transform* root = CameraRoot()) {
        TargetPos = root->position();
        EulerAngles = root->eulerAngles();
    } else {
        gh::Log::Warning("CameraManager: 场景里没有 MainCamera");
    }
    gh::Gestures& g = gh::Gestures::Of(*gameObject()->engine());
    // Wraps a member function in a lambda that holds a bare this. Passing this as the owner as
    // well lets OnDestroy remove the subscriptions with one RemoveOwner call, before a gesture
    // could reach a destroyed object.
    auto bind = [this](void (CameraManager::*fn)(const gh::Gesture&)) {
        return [this, fn](const gh::Gesture& e) { (this->*fn)(e); };
    };
    g.onPinch.Add(this, bind(&CameraManager::Fingerpad_On_Pinch));
    g.onPinchEnd.Add(this, bind(&CameraManager::Fingerpad_On_PinchEnd));
    g.onPinchIn.Add(this, bind(&CameraManager::Fingerpad_On_PinchIn));
    g.onPinchOut.Add(this, bind(&CameraManager::Fingerpad_On_PinchOut));
    g.onTwist.Add(this, bind(&CameraManager::Fingerpad_On_Twist));
    g.onTwistEnd.Add(this, bind(&CameraManager::Fingerpad_On_TwistEnd));
    g.onDragStart.Add(this, bind(&CameraManager::Fingerpad_On_DragStart));
    g.onSwipeStart.Add(this, bind(&CameraManager::Fingerpad_On_SwipeStart));
    g.onDrag.Add(this, bind(&CameraManager::Fingerpad_On_Drag));
    g.onSwipe.Add(this, bind(&CameraManager::Fingerpad_On_Swipe));
    g.onSimpleTap.Add(this, bind(&CameraManager::Fingerpad_On_SimpleTap));
    g.onTouchUp.Add(this, bind(&CameraManager::Fingerpad_On_TouchUp));
    g.onSimpleTap.Add(this, bind(&CameraManager::OnSimpleTap));
    InitWorldCamera();
}

void CameraManager::OnDestroy() {
    if (gameObject() && gameObject()->engine())
        if (auto* g = gameObject()->engine()->FindModule<gh::Gestures>()) g->RemoveOwner(this);
    // Nothing may reach a destroyed camera through the static.
    if (Instance == this) Instance = nullptr;
}

// Target and pose are reset together: with an old TargetPos or EulerAngles left in place,
// FixedUpdate would pull the root away from the origin again.
void CameraManager::InitWorldCamera() {
    TargetPos = gh::Vec3::zero();
    EulerAngles = gh::Vec3::zero();
    if (gh::Transform* root = CameraRoot()) {
        root->SetPosition(gh::Vec3::zero());
        root->SetEulerAngles(gh::Vec3::zero());
    }
    if (gh::Camera* cam = WorldCamera()) {
        cam->fieldOfView = 30.0f;
        cam->farClipPlane = 50000.0f;
    }
    if (gh::SceneObject* o = WorldCameraObj()) {
        o->transform()->localPosition = {0.0f, 25.0f, 0.0f};
        o->transform()->SetLocalEulerAngles({65.0f, 0.0f, 0.0f});
    }
    BoundX = {BoundaryX.x, BoundaryX.y};
    BoundZ = {BoundaryZ.x, BoundaryZ.y};
}

// Clamps the goal into the bounds and ignores its height: with BoundX at -20 to 20, an x of 35
// becomes 20. The callback waits in updateCamera until a fixed step finds the root within 0.1 of
// the target, so it does not run inside this call even when the root is already there.
void CameraManager::MoveCameraToPosition(const gh::Vec3& position, std::function<void()> callback) {
    auto clampInto = [](float v, const CameraRange& r) {
        if (v <= r.min) v = r.min;
        if (v >= r.max) v = r.max;
        return v;
    };
    TargetPos.x = clampInto(position.x, BoundX);
    TargetPos.z = clampInto(position.z, BoundZ);
    if (callback) updateCamera += std::move(callback);
}

void CameraManager::SetTargetPOS(const gh::Vec3& position) {
    TargetPos.x = position.x;
    TargetPos.z = position.z;
}

void CameraManager::SetTouchActive(bool enabled) {
    gh::Gestures::SetEnabled(enabled);
}

void CameraManager::Fingerpad_On_PinchIn(const gh::Gesture&) {
    gh::Gestures::Of(*gameObject()->engine()).enableTwist = false;
    gh::Camera* cam = WorldCamera();
    if (!cam || cam->orthographicSize >= 30.0f) return;
    cam->orthographicSize += 1.0f;
    // Size 10 is the base, with bounds of 20 and 15 either way. At size 20, e is (2 - 1) * 5 = 5,
    // so x runs from -25 to 25 and z from -20 to 20.
    const float e = (cam->orthographicSize / 10.0f - 1.0f) * 5.0f;
    BoundX = {-20.0f - e, 20.0f + e};
    BoundZ = {-15.0f - e, 15.0f + e};
}

void CameraManager::Fingerpad_On_PinchOut(const gh::Gesture&) {
    gh::Gestures::Of(*gameObject()->engine()).enableTwist = false;
    gh::Camera* cam = WorldCamera();
    if (cam && cam->orthographicSize > 10.0f) cam->orthographicSize -= 1.0f;
}

void CameraManager::Fingerpad_On_Pinch(const gh::Gesture& g) {
    gh::Gestures::Of(*gameObject()->engine()).enableTwist = false;
    gh::Transform* root = CameraRoot();
    gh::SceneObject* o = WorldCameraObj();
    gh::Camera* cam = WorldCamera();
    if (!root || !o || !cam) return;
    const float aspect = static_cast<float>(gh::Screen::width()) / static_cast<float>(gh::Screen::height());
    // A step along the view axis, scaled by frame time and screen shape: deltaPinch 100 at 0.02 s
    // on a 1920 by 1080 screen gives 100 * 0.02 * 10 / 1.78, about 11.2 units.
    const gh::Vec3 candidate =
        o->transform()->position() + o->transform()->forward() * (g.deltaPinch * gh::Time::deltaTime() * 10.0f / aspect);
    const float d = gh::Vec3::Distance(root->position(), candidate);
    // A step that would leave the distance range is dropped whole rather than shortened, and
    // On_Pinch stays silent for it.
    if (d < MinDistance || d > MaxDistance) return;
    cam->orthographicSize = d;
    o->transform()->SetPosition(candidate);
    On_Pinch.Raise(g);
}

void CameraManager::Fingerpad_On_PinchEnd(const gh::Gesture&) {
    gh::Gestures::Of(*gameObject()->engine()).enableTwist = true;
}

void CameraManager::Fingerpad_On_Twist(const gh::Gesture& g) {
    gh::Gestures::Of(*gameObject()->engine()).enablePinch = false;
    // EulerAngles is left as it was, so FixedUpdate turns the root back from the twist.
    if (gh::Transform* root = CameraRoot()) root->Rotate({0.0f, g.twistAngle, 0.0f}, gh::Space::Self);
    On_Twist.Raise(g);
}

void CameraManager::Fingerpad_On_TwistEnd(const gh::Gesture&) {
    gh::Gestures::Of(*gameObject()->engine()).enablePinch = true;
}

void CameraManager::Fingerpad_On_DragStart(const gh::Gesture& g) {
    On_SwipeStart.Raise(g);
}

void CameraManager::Fingerpad_On_SwipeStart(const gh::Gesture& g) {
    On_SwipeStart.Raise(g);
}

void CameraManager::Fingerpad_On_Drag(const gh::Gesture& g) {
    Fingerpad_On_Swipe(g);
}

void CameraManager::Fingerpad_On_Swipe(const gh::Gesture& g) {
    // The first check that returns false vetoes the pan; the swipe then goes out through On_Swipe
    // instead of moving the camera. Empty entries are skipped.
    for (const auto& check : CheckCameraCanDrag) {
        if (check && !check(g)) {
            On_Swipe.Raise(g);
            return;
        }
    }
    gh::Transform* root = CameraRoot();
    gh::SceneObject* o = WorldCameraObj();
    if (!root || !o) return;
    const float d = gh::Vec3::Distance(o->transform()->position(), root->position());
    const gh::Vec2 screen = gh::Screen::size();
    // The root moves against the finger by the swiped share of the screen times camera distance
    // and MoveSpeed: 192 of 1920 pixels at distance 25 and speed 10 give 0.1 * 25 * 10 = 25 units.
    const gh::Vec3 candidate = root->position() - root->right() * (g.deltaPosition.x / screen.x * d * MoveSpeed) -
                               root->forward() * (g.deltaPosition.y / screen.y * d * MoveSpeed);
    // Both coordinates must lie strictly inside the bounds, or the old target stays; a swipe is
    // not clamped to the edge.
    if (BoundX.min < candidate.x && candidate.x < BoundX.max && BoundZ.min < candidate.z && candidate.z < BoundZ.max)
        TargetPos = candidate;
}

void CameraManager::Fingerpad_On_SimpleTap(const gh::Gesture& g) {
    On_SimpleTap.Raise(g);
}

void CameraManager::Fingerpad_On_TouchUp(const gh::Gesture& g) {
    On_TouchUp.Raise(g);
}

void CameraManager::OnSimpleTap(const gh::Gesture& g) {
    if (g.pickedObject) gh::Log::Error(g.pickedObject->name);
}

void CameraManager::FixedUpdate() {
    gh::Transform* root = CameraRoot();
    if (!root) return;
    const float t = gh::FixedStep::deltaTime();
    // Each step covers 10 * t of the remaining way, a fifth at 0.02 s, so the root slows as it
    // nears the target and counts as arrived within 0.1.
    if (gh::Vec3::Distance(root->position(), TargetPos) > 0.1f) {
        root->SetPosition(gh::Vec3::Lerp(root->position(), TargetPos, 10.0f * t));
        On_SwipeCamera.Raise();
    } else if (!updateCamera.empty()) {
        // Emptying the list before the calls makes each callback run once and lets a callback
        // queue another move for a later step.
        CameraHandler now;
        std::swap(now, updateCamera);
        now.Raise();
    }
    if (gh::Vec3::Distance(root->eulerAngles(), EulerAngles) > 0.1f)
        root->SetRotation(gh::Quat::RotateTowards(root->rotation(), gh::Quat::Euler(EulerAngles), 50.0f * t));
}

void CameraManager::Describe(gh::TypeBuilder<CameraManager>& t) {
    t.Base<gh::FixedUpdateBehaviour>()
        .Field("MinDistance", &CameraManager::MinDistance)
        .Field("MaxDistance", &CameraManager::MaxDistance)
        .Field("BoundaryX", &CameraManager::BoundaryX)
        .Field("BoundaryZ", &CameraManager::BoundaryZ)
        .Field("MoveSpeed", &CameraManager::MoveSpeed)
        .Method("InitWorldCamera", &CameraManager::InitWorldCamera);
}
