/*
 * Turns gestures into stored camera targets and eases the camera towards them. The gesture
 * handlers call MoveCamEasy and ClampSize, which keep a clamped position in newPos and a clamped
 * size in sizeDes; CameraK's LateUpdate then moves the camera. CameraK's Start has to run first,
 * as it finds the camera and fills newBound, the box ClampPos reads. In the drivers, canGrag holds
 * drags back during a pinch and canSwipe keeps a glide running in Update.
 */
#include "src/camera/ortho/CameraK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/world/MeshRenderer.h"

void BoundK::Describe(gh::TypeBuilder<BoundK>& t) {
    t.Field("minX", &BoundK::minX)
        .Field("maxX", &BoundK::maxX)
        .Field("minY", &BoundK::minY)
        .Field("maxY", &BoundK::maxY)
        .Field("minZ", &BoundK::minZ)
        .Field("maxZ", &BoundK::maxZ);
}

// ---- CameraK ----

void CameraK::Start() {
    cam_ = GetComponent<gh::Camera>();
    // Left at its default of 0, sizeDes would make LateUpdate start zooming on the first frame.
    if (gh::Camera* c = cam_.Get()) sizeDes = c->orthographicSize;
    UpdateBound();
}

void CameraK::UpdateBound() {
    gh::Camera* c = cam_.Get();
    if (!c) return;
    // Zero at maxZoom and negative below it, which pushes the sides outwards: with maxZoom 40 and
    // size 10, d is -30 and a side of 0 to 100 becomes -30 to 130.
    const float d = c->orthographicSize - maxZoom;
    newBound = {camBound.minX + d, camBound.maxX - d, camBound.minY + d,
                camBound.maxY - d, camBound.minZ + d, camBound.maxZ - d};
}

void CameraK::MoveCamEasy(float a, float b) {
    gh::Transform* t = transform();
    // Measured from where the camera is now, so a second call before the camera has moved replaces
    // the first instead of adding to it.
    newPos = t->position() + t->right() * a + t->up() * b;
    ClampPos(newPos);
    canGrag = true;
}

void CameraK::MoveCamEasy(const gh::Vec3& point) {
    newPos = point;
    ClampPos(newPos);
    canGrag = true;
}

void CameraK::ClampPos(gh::Vec3& p) const {
    // std::clamp needs lo <= hi, but a size above maxZoom can make the sides cross. The middle is
    // used then: 0 to 10 with d = 6 gives lo 6, hi 4 and the result 5.
    auto clamp = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2.0f; };
    p.x = clamp(p.x, newBound.minX, newBound.maxX);
    p.y = clamp(p.y, newBound.minY, newBound.maxY);
    p.z = clamp(p.z, newBound.minZ, newBound.maxZ);
}

float CameraK::ClampSize(float size) {
    gh::Camera* c = cam_.Get();
    const float span = maxZoom - minZoom;
    // Equal limits leave the follow rate at the near end instead of dividing by nothing.
    const float t = c && span != 0.0f ? (c->orthographicSize - minZoom) / span : 0.0f;
    // The follow rate depends on the present size, not the requested one: with limits 10 and 40
    // and gragSpeedZoom 20, size 25 gives t = 0.5 and a rate of 70.
    gragSpeed = gh::Mathf::Lerp(gragSpeedZoom, 120.0f, t);
    // A NaN or infinite request keeps the last sizeDes. The inner min stops the lower limit from
    // passing the upper one.
    if (std::isfinite(size)) sizeDes = std::clamp(size, std::min(minZoom, maxZoom), maxZoom);
    return sizeDes;
}

void CameraK::SetDesPos(const gh::Vec3& point) {
    desPos = GetDesPos(point);
    MoveToTarget(desPos);
}

// moveSpeed is the tween's duration in seconds, so a larger value moves the camera more slowly.
void CameraK::MoveToTarget(const gh::Vec3& point) {
    gh::Tween::LocalMove(*transform(), point, moveSpeed).SetEase(gh::Ease::OutQuint).SetTarget(transform());
}

void CameraK::SetCameraSize() {
    gh::Camera* c = cam_.Get();
    if (!c) return;
    UpdateBound();
    // Closes a share of the remaining gap: at sizeMoveSpeed 10 and 0.02 s the share is 0.2, so 40
    // heading for 30 goes to 38, then 36.4.
    c->orthographicSize = gh::Mathf::Lerp(c->orthographicSize, sizeDes, sizeMoveSpeed * gh::Time::deltaTime());
}

void CameraK::LateUpdate() {
    gh::Transform* t = transform();
    // Within 0.01 of newPos the move counts as done and canGrag drops, leaving the position alone
    // until the next MoveCamEasy.
    if (canGrag && gh::Vec3::Distance(newPos, t->position()) > 0.01f)
        t->localPosition = gh::Vec3::Lerp(t->localPosition, newPos, gragSpeed * gh::Time::deltaTime());
    else
        canGrag = false;
    if (gh::Camera* c = cam_.Get(); c && c->orthographicSize != sizeDes) SetCameraSize();
}

void CameraK::Describe(gh::TypeBuilder<CameraK>& t) {
    t.Base<gh::Component>()
        .Field("gragSpeed", &CameraK::gragSpeed)
        .Field("camBound", &CameraK::camBound)
        .Field("minZoom", &CameraK::minZoom)
        .Field("maxZoom", &CameraK::maxZoom)
        .Field("moveSpeed", &CameraK::moveSpeed)
        .Field("gragSpeedZoom", &CameraK::gragSpeedZoom)
        .Field("offset", &CameraK::offset)
        .Field("sizeMoveSpeed", &CameraK::sizeMoveSpeed);
}

// ---- CamFingerpadK ----

void CamFingerpadK::Start() {
    cam_ = GetComponent<gh::Camera>();
    if (gh::Camera* c = cam_.Get()) {
        camK_ = c->GetComponent<CameraK>();
        camTransform_ = c->transform();
    }
    swipeDisTimer = AutoSwipeTimer;
}

void CamFingerpadK::Subscribe(gh::Gestures& g) {
    // The lambdas call virtual handlers, so TestCam2's overrides get the events. Registering under
    // this lets one RemoveOwner call drop them together.
    g.onSwipe.Add(this, [this](const gh::Gesture& e) { On_Swipe(e); });
    g.onDrag.Add(this, [this](const gh::Gesture& e) { On_Drag(e); });
    g.onPinch.Add(this, [this](const gh::Gesture& e) { On_Pinch(e); });
    g.onDragEnd.Add(this, [this](const gh::Gesture& e) { On_DragEnd(e); });
    g.onTouchUp2Fingers.Add(this, [this](const gh::Gesture& e) { On_TouchUp2Fingers(e); });
}

void CamFingerpadK::OnEnable() {
    gh::Gestures& g = gh::Gestures::Of(*gameObject()->engine());
    g.RemoveOwner(this);  // never twice
    Subscribe(g);
}

void CamFingerpadK::OnDisable() {
    if (auto* g = gameObject()->engine()->FindModule<gh::Gestures>()) g->RemoveOwner(this);
}

void CamFingerpadK::On_Drag(const gh::Gesture& g) {
    gesture = g;
    if (canGrag) On_Swipe(g);
}

void CamFingerpadK::On_Swipe(const gh::Gesture& g) {
    // Comes before the finger count test, so a touch with several fingers also stops a glide.
    canSwipe = false;
    if (g.touchCount > 1) return;
    CameraK* k = camK_.Get();
    gh::Transform* t = camTransform_.Get();
    if (!k || !t) return;
    const gh::Vec2 screen = gh::Screen::size();
    // A share of the screen, negated so that the view follows the finger: a drag of a tenth of the
    // width to the right at sensity 50 gives a = -5.
    const float a = sensity * (-g.deltaPosition.x / screen.x);
    const float b = sensity * (-g.deltaPosition.y / screen.y);
    if (a == 0.0f && b == 0.0f) return;  // no move: no direction
    dir = (t->right() * a + t->up() * b).normalized();
    k->MoveCamEasy(a, b);
}

void CamFingerpadK::On_DragEnd(const gh::Gesture& g) {
    // Compares the squared length: with canFlickDis 60, a delta of (6, 5) gives 61 and glides,
    // while (5, 5) gives 50 and does not.
    if (g.deltaPosition.sqrMagnitude() > canFlickDis) canSwipe = true;
}

void CamFingerpadK::On_TouchUp2Fingers(const gh::Gesture&) {
    canGrag = true;
}

void CamFingerpadK::On_Pinch(const gh::Gesture& g) {
    canGrag = false;
    CameraK* k = camK_.Get();
    gh::Camera* c = cam_.Get();
    // Only sets sizeDes; CameraK's LateUpdate eases the camera there. A positive deltaPinch
    // shrinks the size and so zooms in.
    if (k && c) k->ClampSize(c->orthographicSize - g.deltaPinch * gh::Time::deltaTime() * sizeMoveDis);
}

void CamFingerpadK::On_AutoSwipe() {
    CameraK* k = camK_.Get();
    gh::Transform* t = camTransform_.Get();
    if (k && t) k->MoveCamEasy(t->position() + dir * autoMoveDis);
}

void CamFingerpadK::Update() {
    if (!canSwipe) return;
    On_AutoSwipe();
    // With AutoSwipeTimer 0.5 and swipeFulloff 1, an unbroken glide lasts about 0.4 s before the
    // timer falls below 0.1 and is refilled.
    swipeDisTimer -= swipeFulloff * gh::Time::deltaTime();
    if (swipeDisTimer < 0.1f) {
        canSwipe = false;
        swipeDisTimer = AutoSwipeTimer;
    }
}

void CamFingerpadK::Describe(gh::TypeBuilder<CamFingerpadK>& t) {
    t.Base<gh::Component>()
        .Field("sensity", &CamFingerpadK::sensity)
        .Field("AutoSwipeTimer", &CamFingerpadK::AutoSwipeTimer)
        .Field("autoMoveDis", &CamFingerpadK::autoMoveDis)
        .Field("swipeFulloff", &CamFingerpadK::swipeFulloff)
        .Field("canFlickDis", &CamFingerpadK::canFlickDis)
        .Field("sizeMoveDis", &CamFingerpadK::sizeMoveDis);
}

// ---- TestCam2 ----

void TestCam2::Subscribe(gh::Gestures& g) {
    CamFingerpadK::Subscribe(g);
    g.onSimpleTap.Add(this, [this](const gh::Gesture& e) { ShowRightCanvas(e); });
}

void TestCam2::On_DragEnd(const gh::Gesture&) {
    canSwipe = true;
}

void TestCam2::On_Pinch(const gh::Gesture& g) {
    canGrag = false;
    CameraK* k = camK_.Get();
    gh::Camera* c = cam_.Get();
    // Writes the clamped size straight to the camera, so it matches sizeDes at once and LateUpdate
    // has nothing to ease.
    if (k && c) c->orthographicSize = k->ClampSize(c->orthographicSize - g.deltaPinch * gh::Time::deltaTime());
}

void TestCam2::ResteColor() {
    if (gh::SceneObject* o = clickedObj.Get())
        if (auto* r = o->GetComponent<gh::MeshRenderer>())
            r->material().color = gh::Color(60.0f / 255.0f, 143.0f / 255.0f, 201.0f / 255.0f, 1.0f);
}

void TestCam2::ShowRightCanvas(const gh::Gesture& g) {
    gh::SceneObject* picked = g.pickedObject;
    if (!picked || picked->name.find("part1") == std::string::npos) return;
    // Has to run before clickedObj changes, since it repaints the part highlighted last.
    ResteColor();
    clickedObj = picked;
    if (auto* r = picked->GetComponent<gh::MeshRenderer>()) r->material().color = gh::Color(1.0f, 0.0f, 0.0f, 1.0f);
}

void TestCam2::Describe(gh::TypeBuilder<TestCam2>& t) {
    t.Base<CamFingerpadK>().Field("clickedObj", &TestCam2::clickedObj);
}
