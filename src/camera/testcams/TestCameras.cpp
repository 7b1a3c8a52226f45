/*
 * Runs four independent camera experiments, none of which calls another. The drag camera turns
 * pointer movement into a goal position in Update and closes in on it in LateUpdate. The bound
 * clamp stays idle until the main camera has left its stored target, then derives a new target
 * from where the view's corners meet the ground and glides there. The gesture camera lives from
 * callbacks bound on enable and dropped on disable, while the click camera casts a ray on a press
 * and tweens to the object it recognises. The helpers in the unnamed namespace serve the first and
 * third of them.
 */
#include "src/camera/testcams/TestCameras.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Physics.h"

namespace {

// A zero-length vector gives 0 degrees instead of a division by zero. The clamp matters because
// rounding can push the ratio just past 1, where acos returns NaN.
float AngleDeg(const gh::Vec3& a, const gh::Vec3& b) {
    const float m = a.magnitude() * b.magnitude();
    if (!(m > 0.0f)) return 0.0f;
    return std::acos(std::clamp(gh::Vec3::Dot(a, b) / m, -1.0f, 1.0f)) * gh::Mathf::Rad2Deg;
}

// ResteColor paints this fixed colour; the colour an object had before it was tapped is not
// remembered.
const gh::Color kPlainColor(60.0f / 255.0f, 143.0f / 255.0f, 201.0f / 255.0f, 1.0f);

// A null object or one without a MeshRenderer is passed over, so callers need no test of their
// own.
void Paint(gh::SceneObject* o, const gh::Color& c) {
    if (o)
        if (auto* r = o->GetComponent<gh::MeshRenderer>()) r->material().color = c;
}

}  // namespace

namespace Control {

// The camera has to sit on this same object: without it Split returns false and a drag sets no
// goal. m_CameraOffset starts at the present position because MoveCamera accumulates onto it.
void TestCam3::Start() {
    cam_ = GetComponent<gh::Camera>();
    m_CameraOffset = transform()->position();
}

// The press must set both points before MoveKDown runs in the same frame: startPos is the origin
// of the drag, lastPos the reference for whether the pointer moved since the last step.
void TestCam3::Update() {
    if (!useMouse) return;
    if (gh::Input::GetMouseButtonDown(0)) {
        startPos = lastPos = gh::Input::mousePosition();
        DirMove = 0.0f;
    }
    if (gh::Input::GetMouseButton(0)) MoveKDown();
}

// Measures the drag from startPos on the near plane and splits it by angle. `up` comes out
// negated: a drag of 3 right and 4 up has length 5, cosine 0.6 and sine 0.8, so right is 3 and up
// is -4. Callers negate `right` themselves and add `up` as it is, which moves the camera against
// the drag on both axes.
bool TestCam3::Split(float& right, float& up) {
    gh::Camera* c = cam_.Get();
    if (!c) return false;
    const gh::Vec2 m = gh::Input::mousePosition();
    const gh::Vec3 v = c->ScreenToWorldPoint({m.x, m.y, c->nearClipPlane}) -
                       c->ScreenToWorldPoint({startPos.x, startPos.y, c->nearClipPlane});
    gh::Transform* t = transform();
    const float alpha = AngleDeg(v, t->right()) * gh::Mathf::Deg2Rad;
    const float len = v.magnitude();
    DirMove = len;
    // The cross product points along the view or against it, so this angle tells an upward drag
    // from a downward one, which alpha alone cannot. For a purely sideways drag the sine is about
    // 0 and the sign does not matter.
    const float beta = AngleDeg(gh::Vec3::Cross(t->right(), v), t->forward());
    right = len * std::cos(alpha);
    up = beta < 90.0f ? -len * std::sin(alpha) : len * std::sin(alpha);
    return true;
}

void TestCam3::MoveKDown() {
    // Cleared first, so a held pointer that rests within 0.1 pixels of its last place also halts
    // the glide in LateUpdate. After release the glide goes on if the last held frame had set a
    // goal.
    canGo = false;
    const gh::Vec2 m = gh::Input::mousePosition();
    if ((m - lastPos).magnitude() <= 0.1f) {
        canFuZhi = false;
        return;
    }
    lastPos = m;
    canFuZhi = true;
    float r = 0.0f, s = 0.0f;
    if (!Split(r, s)) return;
    gh::Transform* t = transform();
    // The goal is the present position, not the one at the press, plus the whole drag since
    // startPos.
    newPos = t->position() - t->right() * r + t->up() * s;
    canGo = true;
}

// A total movement of 0.1 pixels or less counts as a click and sets no goal.
void TestCam3::MoveKUp() {
    if ((gh::Input::mousePosition() - startPos).magnitude() <= 0.1f) return;
    float r = 0.0f, s = 0.0f;
    if (Split(r, s)) MoveCamEasy(-r, s);
}

void TestCam3::MoveK() {
    const gh::Vec2 m = gh::Input::mousePosition();
    if ((m - startPos).magnitude() > 0.1f) canFuZhi = true;
    // Stillness is judged against the last step, so it overrides the flag set just above from the
    // distance to the press point.
    if ((m - lastPos).magnitude() <= 0.1f) {
        canFuZhi = false;
        return;
    }
    lastPos = m;
    gh::Log::Info("手指在移动");
    float r = 0.0f, s = 0.0f;
    if (canFuZhi && Split(r, s)) MoveCamEasy(-r, s);
}

void TestCam3::MoveCamEasy(float a, float b) {
    gh::Log::Info("在赋值");
    gh::Transform* t = transform();
    newPos = t->position() + t->right() * a + t->up() * b;
    canGrag = true;
}

void TestCam3::MoveCamEasy(const gh::Vec3& point) {
    newPos = point;
    canGrag = true;
    MoveToTarget(point);
}

// moveSpeed is the tween's timing argument here but a rate per second in LateUpdate, so changing
// it affects the two in different ways.
void TestCam3::MoveToTarget(const gh::Vec3& point) {
    gh::Tween::LocalMove(*transform(), point, moveSpeed)
        .SetEase(gh::Ease::OutQuint)
        .SetTarget(transform())
        .OnComplete([this] { TestPos(); });
}

// Spreading the fingers lowers `distance`: from 20, a gap growing from 100 to 150 pixels at factor
// 2 and a 0.02 s frame takes off 50 * 2 * 0.02 = 2, leaving 18. std::clamp needs minZoom to be no
// greater than maxZoom.
void TestCam3::ScaleCamera() {
    if (gh::Input::touchCount() < 2) return;
    const gh::Vec2 a = gh::Input::GetTouch(0).position, b = gh::Input::GetTouch(1).position;
    distance = std::clamp(distance - ((a - b).magnitude() - (oldPosition1 - oldPosition2).magnitude()) * scaleFactor *
                                         gh::Time::deltaTime(),
                          minZoom, maxZoom);
    oldPosition1 = a;
    oldPosition2 = b;
}

void TestCam3::MoveCamera(gh::Vec2 screenPoint) {
    gh::Camera* c = cam_.Get();
    if (!c) return;
    const gh::Vec3 p0 = c->ScreenToWorldPoint({startPos.x, startPos.y, -1.0f});
    const gh::Vec3 p1 = c->ScreenToWorldPoint({screenPoint.x, screenPoint.y, -1.0f});
    gh::Vec3 d = p1 - p0;
    // Dropping y keeps the step level; the next line scales it by the camera's height, so a step
    // of 0.1 at height 50 becomes 5.
    d.y = 0.0f;
    m_CameraOffset = m_CameraOffset + d * transform()->position().y;
    m_CameraOffset.x = std::clamp(m_CameraOffset.x, xMin, xMax);
    m_CameraOffset.z = std::clamp(m_CameraOffset.z, zMin, zMax);
    auto text = [](const gh::Vec3& v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    };
    gh::Log::Info("上次触摸的位置 ：" + text(p0));
    gh::Log::Info("当前触摸的位置 ：" + text(p1));
    // Moving the reference point on makes the next call measure just the new part of the drag.
    startPos = screenPoint;
}

// std::clamp is undefined when the lower limit exceeds the upper, so the lower one is capped
// first. With minX 5 and maxX 3 both limits become 3 and x ends at 3.
gh::Vec3 TestCam3::ClampPos(gh::Vec3 p) const {
    p.x = std::clamp(p.x, std::min(camBound.minX, camBound.maxX), camBound.maxX);
    p.y = std::clamp(p.y, std::min(camBound.minY, camBound.maxY), camBound.maxY);
    p.z = std::clamp(p.z, std::min(camBound.minZ, camBound.maxZ), camBound.maxZ);
    return p;
}

gh::SceneObject* TestCam3::CreateObj(gh::SceneObject* templ, const gh::Vec3& position) {
    if (!templ) return nullptr;
    return gh::Object::Instantiate(*templ, position, gh::Quat::identity());
}

// Covers a share of the remaining way per frame: at moveSpeed 0.5 and a 0.02 s frame that is 1
// percent, so the approach slows towards the end. The 0.1 threshold ends it, and startPos then
// moves to the pointer so that a drag still held is measured afresh.
void TestCam3::LateUpdate() {
    if (!canGo) return;
    gh::Transform* t = transform();
    if (gh::Vec3::Distance(t->position(), newPos) > 0.1f) {
        t->SetPosition(gh::Vec3::Lerp(t->position(), newPos, gh::Time::deltaTime() * moveSpeed));
    } else {
        gh::Log::Info("到位置");
        canGo = false;
        startPos = gh::Input::mousePosition();
    }
}

void TestCam3::Describe(gh::TypeBuilder<TestCam3>& t) {
    t.Base<gh::Component>()
        .Name("Control.TestCam3")
        .Field("moveSpeed", &TestCam3::moveSpeed)
        .Field("camBound", &TestCam3::camBound)
        .Field("minZoom", &TestCam3::minZoom)
        .Field("maxZoom", &TestCam3::maxZoom)
        .Field("useMouse", &TestCam3::useMouse);
}

}  // namespace Control

// ---- TestCameraCtrltK ----

float TestCameraCtrltK::Share() const {
    // Gives 0 at the widest view and 1 at the closest: limits 10 and 30 with size 15 give 15 / 20
    // = 0.75. The result is not clamped, so a size of 40 gives -0.5.
    gh::PinchZoom* p = _pinch.Get();
    gh::Camera* c = _mainCamera.Get();
    if (!p || !c) return 0.0f;
    const float span = p->maxZoom - p->minZoom;
    return span != 0.0f ? (p->maxZoom - c->orthographicSize) / span : 0.0f;
}

// At share 0.75 an authored scale of 4, 2, 4 becomes 7, 2, 7; the height never changes.
void TestCameraCtrltK::SizeBox(float share) {
    // From the scale the scene gave the box, so the size never compounds from frame to frame.
    transform()->localScale = {authoredScale_.x * (1.0f + share), authoredScale_.y, authoredScale_.z * (1.0f + share)};
}

// The order counts: Share needs the camera and the pinch, SizeBox needs the authored scale, and
// the bounds are read after the box is resized. Without a main camera this stops early and Update
// does nothing.
void TestCameraCtrltK::Start() {
    isFocus_ = false;
    if (!boundCol.Get()) boundCol = GetComponent<gh::BoxCollider>();
    _mainCamera = gh::Camera::main();
    gh::Camera* c = _mainCamera.Get();
    if (!c) {
        gh::Log::Error("TestCameraCtrltK: 没有主摄像机");
        return;
    }
    _cameraTransform = c->transform();
    c->transform()->SetPosition(StartPos);
    _pinch = c->gameObject()->GetComponent<gh::PinchZoom>();
    authoredScale_ = transform()->localScale;
    const float a = Share();
    SizeBox(a);
    if (gh::BoxCollider* col = boundCol.Get()) _minBounds = col->bounds();
    const float grow = a * MaxExtand;
    // The floor at zero keeps a negative margin from turning the box inside out: size 4 with grow
    // -6 gives 0, not -2.
    _curBounds = gh::Bounds(_minBounds.center, gh::Vec3::Max(_minBounds.size() + gh::Vec3(grow, grow, grow), gh::Vec3::zero()));
    _targetPosition = c->transform()->position();
    _targetSize = c->orthographicSize;
}

void TestCameraCtrltK::Update() {
    gh::Camera* c = _mainCamera.Get();
    if (!c) return;
    gh::Transform* t = c->transform();
    gh::PinchZoom* pinch = _pinch.Get();
    auto setZoom = [&](float v) {
        if (pinch)
            pinch->SetZoom(v);
        else
            c->orthographicSize = v;
    };
    // At rest the pose snaps to the target and the frame ends, so bounds and target are recomputed
    // only after something moves or zooms the camera by 0.1 or more. Arrival also ends focus and
    // restarts the timer.
    if (gh::Vec3::Distance(t->position(), _targetPosition) < 0.1f && std::fabs(c->orthographicSize - _targetSize) < 0.1f) {
        isFocus_ = false;
        _timer = 0.0f;
        t->SetPosition(_targetPosition);
        setZoom(_targetSize);
        return;
    }
    // While focus is set, the stored target is kept and the glide runs on towards it. Otherwise
    // the present size becomes the target size, so just the position is corrected.
    if (!isFocus_) {
        _targetSize = c->orthographicSize;
        const float d = Share();
        SizeBox(d);
        if (gh::BoxCollider* col = boundCol.Get()) _minBounds = col->bounds();
        const float grow = d * MaxExtand;
        _curBounds = gh::Bounds(_minBounds.center,
                                gh::Vec3::Max(_minBounds.size() + gh::Vec3(grow, grow, grow), gh::Vec3::zero()));
        auto tl = c->ViewportToGroundPoint({0.0f, 1.0f}), tr = c->ViewportToGroundPoint({1.0f, 1.0f});
        auto bl = c->ViewportToGroundPoint({0.0f, 0.0f}), br = c->ViewportToGroundPoint({1.0f, 0.0f});
        const gh::Vec3 pos = t->position();
        float x = pos.x, z = pos.z;
        // With a left bound of -50 and a top left corner at -53, x grows by 3. If the view is
        // wider than the box, the left edge wins. A corner without a ground point leaves the axis
        // as it is.
        if (tl && br) {
            if (tl->x < _curBounds.min().x)
                x += _curBounds.min().x - tl->x;
            else if (br->x > _curBounds.max().x)
                x -= br->x - _curBounds.max().x;
        }
        if (bl && tr) {
            if (bl->z < _curBounds.min().z)
                z += _curBounds.min().z - bl->z;
            else if (tr->z > _curBounds.max().z)
                z -= tr->z - _curBounds.max().z;
        }
        _targetPosition = {x, pos.y, z};
    }
    // The timer grows until the camera rests, so the blend share rises from frame to frame: 0.02,
    // 0.04, 0.06 with 0.02 s frames.
    _timer += gh::Time::deltaTime();
    t->SetPosition(gh::Vec3::Lerp(t->position(), _targetPosition, _timer));
    setZoom(gh::Mathf::Lerp(pinch ? pinch->zoom : c->orthographicSize, _targetSize, _timer));
    // Runs after the move so the marker takes the ground centre of the new pose.
    SetObjFollowCameraCenterOnGround(followObj.Get());
}

// Returns 0 also when there is no camera or no ground point, so 0 does not prove that the point is
// at the centre.
float TestCameraCtrltK::GetDistanceFromCameraCenter(const gh::Vec3& point) const {
    gh::Camera* c = _mainCamera.Get();
    std::optional<gh::Vec3> g = c ? c->ViewportToGroundPoint({0.5f, 0.5f}) : std::nullopt;
    return g ? gh::Vec3::Distance(*g, point) : 0.0f;
}

void TestCameraCtrltK::SetObjFollowCameraCenterOnGround(gh::Transform* obj) const {
    gh::Camera* c = _mainCamera.Get();
    if (!obj || !c) return;
    if (std::optional<gh::Vec3> g = c->ViewportToGroundPoint({0.5f, 0.5f})) obj->SetPosition(*g);
}

void TestCameraCtrltK::Describe(gh::TypeBuilder<TestCameraCtrltK>& t) {
    t.Base<gh::Component>()
        .Field("StartPos", &TestCameraCtrltK::StartPos)
        .Field("MaxExtand", &TestCameraCtrltK::MaxExtand)
        .Field("followObj", &TestCameraCtrltK::followObj)
        .Field("boundCol", &TestCameraCtrltK::boundCol);
}

// ---- TestCAM ----

void TestCAM::OnEnable() {
    gh::Gestures& g = gh::Gestures::Of(*gameObject()->engine());
    // Dropping earlier handlers first keeps a second enable from binding them twice, which would
    // double each step.
    g.RemoveOwner(this);
    g.onSwipe.Add(this, [this](const gh::Gesture& e) { On_Swipe(e); });
    g.onDrag.Add(this, [this](const gh::Gesture& e) { On_Drag(e); });
    g.onPinch.Add(this, [this](const gh::Gesture& e) { On_Pinch(e); });
    g.onSimpleTap.Add(this, [this](const gh::Gesture& e) { On_SimpleTap(e); });
}

// The handlers capture `this`, so they must go when the component is disabled.
void TestCAM::OnDisable() {
    if (auto* g = gameObject()->engine()->FindModule<gh::Gestures>()) g->RemoveOwner(this);
}

void TestCAM::Start() {
    if (gh::Camera* c = cam.Get()) camK_ = c->GetComponent<CameraK>();
}

// Drag events arrive here too through On_Drag. Each accepted event moves the camera a full unit
// along its own axes, whatever the length of the gesture or the frame time. More than one finger
// is refused, which leaves those gestures to On_Pinch.
void TestCAM::On_Swipe(const gh::Gesture& g) {
    gh::Camera* c = cam.Get();
    if (!c || g.touchCount > 1) return;
    gh::Transform* t = c->transform();
    switch (g.swipe) {
        case gh::SwipeDirection::Left:
            t->Translate(gh::Vec3::right(), gh::Space::Self);
            break;
        case gh::SwipeDirection::Right:
            t->Translate(-gh::Vec3::right(), gh::Space::Self);
            break;
        case gh::SwipeDirection::Up:
            t->Translate(t->up(), gh::Space::World);
            break;
        case gh::SwipeDirection::Down:
            t->Translate(-t->up(), gh::Space::World);
            break;
        case gh::SwipeDirection::DownLeft:
            t->Translate(t->up() + t->right(), gh::Space::World);
            gh::Log::Info("downleft");
            break;
        default:
            break;
    }
}

// The size changes by deltaPinch times the frame time: 100 over 0.02 s takes 20 to 22.
void TestCAM::On_Pinch(const gh::Gesture& g) {
    gh::Camera* c = cam.Get();
    if (!c) return;
    // A view never turns inside out however far the fingers close.
    c->orthographicSize = std::max(0.01f, c->orthographicSize + g.deltaPinch * gh::Time::deltaTime());
}

void TestCAM::ResteColor() {
    Paint(cube.Get(), kPlainColor);
}

void TestCAM::On_SimpleTap(const gh::Gesture& g) {
    gh::SceneObject* picked = g.pickedObject;
    // The text may stand anywhere in the name, so "item1" matches too. A tap on anything else
    // keeps the current highlight.
    if (!picked || picked->name.find("m1") == std::string::npos) return;
    // Must come before `cube` changes, or the previously tapped object would stay red.
    ResteColor();
    cube = picked;
    Paint(picked, gh::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

void TestCAM::GetRightDir(const gh::Gesture& g) {
    if (gh::Camera* c = cam.Get())
        c->transform()->localPosition =
            c->transform()->localPosition + gh::Vec3(g.deltaPosition.x, g.deltaPosition.y, transform()->localPosition.z);
}

gh::SceneObject* TestCAM::CreateRedBall(const gh::Vec3& position, const gh::Color& color) {
    gh::SceneObject* ball = gh::SceneObject::Create("Sphere");
    ball->transform()->SetPosition(position);
    auto* r = ball->AddComponent<gh::MeshRenderer>();
    r->mesh = gh::PrimitiveType::Sphere;
    r->material().color = color;
    ball->AddComponent<gh::SphereCollider>();
    return ball;
}

void TestCAM::Update() {
    if (gh::Input::touchCount() != 1) return;
    const gh::Touch t = gh::Input::GetTouch(0);
    if (t.phase == gh::TouchPhase::Moved)
        gh::Log::Info("touch.deltaPosition  (" + std::to_string(t.deltaPosition.x) + ", " +
                      std::to_string(t.deltaPosition.y) + ")");
}

void TestCAM::Describe(gh::TypeBuilder<TestCAM>& t) {
    t.Base<gh::Component>().Field("cam", &TestCAM::cam).Field("cube", &TestCAM::cube);
}

// ---- CameraInching ----

void CameraInching::FetchCamera() {
    // Goes by the object's name, not by the main camera lookup; if nothing is found, m_Camera
    // keeps its value.
    if (gh::SceneObject* o = gh::SceneObject::Find("Main Camera")) m_Camera = o->GetComponent<gh::Camera>();
}

void CameraInching::Initial() {
    FetchCamera();
    ANDROID_B = true;
}

void CameraInching::Start() {
    // vec3 is the offset from the clicked object: one at (10, 0, 20) sends the camera to (15, 610,
    // -520). rot3 holds the Euler angles it turns to.
    vec3 = {5.0f, 610.0f, -540.0f};
    rot3 = {47.0f, 0.0f, 0.0f};
}

void CameraInching::CheckPlatform() {
    gh::Camera* c = m_Camera.Get();
    if (!c) return;
    auto cast = [&](gh::Vec2 p) {
        gh::RaycastHit hit;
        // The ray ends at the far clip plane, so nothing beyond the visible depth can be picked.
        if (gh::Physics::Raycast(c->ScreenPointToRay(p), hit, c->farClipPlane)) CheckClickObject(hit.transform());
    };
    const bool pressed = gh::Input::GetMouseButtonDown(0);
    if (WINDOWS_B && pressed) cast(gh::Input::mousePosition());
    // The touch path also waits for mouse button 0 to go down, so it acts once per press rather
    // than on every frame of a touch.
    if (ANDROID_B && gh::Input::touchCount() >= 1 && pressed) cast(gh::Input::GetTouch(0).position);
}

void CameraInching::CheckClickObject(gh::Transform* t) {
    if (t && t->gameObject()->name == "Cube (6)") MoveToTarget(t->localPosition);
}

// Both positions are local, so the offset holds where object and camera share a parent frame. The
// two tweens have equal durations, so move and turn end together.
void CameraInching::MoveToTarget(const gh::Vec3& p) {
    gh::Camera* c = m_Camera.Get();
    if (!c) return;
    gh::Tween::LocalMove(*c->transform(), p + vec3, 0.5f).SetTarget(c->transform());
    gh::Tween::LocalRotate(*c->transform(), rot3, 0.5f).SetTarget(c->transform());
}

void CameraInching::Describe(gh::TypeBuilder<CameraInching>& t) {
    // ANDROID_B is not registered, since Initial sets it on Awake.
    t.Base<gh::Component>().Field("WINDOWS_B", &CameraInching::WINDOWS_B).Method("Initial", &CameraInching::Initial);
}
