#include "src/camera/CameraCtrlt.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"

void CamSize::Describe(gh::TypeBuilder<CamSize>& t) {
    t.Field("center", &CamSize::center).Field("size", &CamSize::size);
}

std::span<const gh::EnumEntry<CamSizeEnum>> DescribeEnum(CamSizeEnum*) {
    static constexpr gh::EnumEntry<CamSizeEnum> entries[] = {
        GH_ENUM_ENTRY(CamSizeEnum, Level1), GH_ENUM_ENTRY(CamSizeEnum, Level2), GH_ENUM_ENTRY(CamSizeEnum, Level3),
        GH_ENUM_ENTRY(CamSizeEnum, Level4), GH_ENUM_ENTRY(CamSizeEnum, LevelMax),
    };
    return entries;
}

std::span<const gh::EnumEntry<CameraCtrlt::FocusPos>> DescribeEnum(CameraCtrlt::FocusPos*) {
    using F = CameraCtrlt::FocusPos;
    static constexpr gh::EnumEntry<F> entries[] = {
        GH_ENUM_ENTRY(F, UP),     GH_ENUM_ENTRY(F, Center),  GH_ENUM_ENTRY(F, Down),
        GH_ENUM_ENTRY(F, Custom), GH_ENUM_ENTRY(F, HeliCop),
    };
    return entries;
}

// ---- life ----

void CameraCtrlt::Awake() {
    Instance = this;
}

void CameraCtrlt::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraCtrlt::Start() {
    isFocus_ = false;
    Oxbow::OxMessageT::Instance().RegisterEvent_M(gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::CameraMoveBounds),
                                                  {this, &CameraCtrlt::SetCamBoundsOut},
                                                  Oxbow::DelegeteType::SINGULAR);

    _mainCamera = gh::Camera::main();
    if (gh::Camera* cam = _mainCamera.Get()) {
        _cameraTransform = cam->transform();
        cam->transform()->SetPosition(StartPos);
    } else {
        gh::Log::Error("CameraCtrlt: 场景里没有主摄像机 (tag MainCamera)");
    }
    if (!camCol.Get()) camCol = GetComponent<gh::BoxCollider>();

    SetCamBoundsOut("");

    if (gh::Camera* cam = _mainCamera.Get()) {
        _pinch = cam->gameObject()->GetComponent<gh::PinchZoom>();
        if (!_pinch.Get()) gh::Log::Warning("CameraCtrlt: 主摄像机上没有 PinchZoom, 缩放只跟随摄像机大小");
    }
    UpdateCurBounds();

    if (gh::Transform* listener = AudioListener.Get(); listener && _mainCamera.Get()) {
        if (std::optional<gh::Vec3> g = _mainCamera->ViewportToGroundPoint({0.5f, 0.5f}))
            listener->SetPosition(*g);
    }
    NoteOwnPose();
}

// ---- zoom helpers ----

float CameraCtrlt::OrthoSize() const {
    gh::Camera* cam = _mainCamera.Get();
    return cam ? cam->orthographicSize : 0.0f;
}

float CameraCtrlt::ZoomValue() const {
    if (gh::PinchZoom* p = _pinch.Get()) return p->zoom;
    return OrthoSize();
}

void CameraCtrlt::SetZoomValue(float value) {
    if (!std::isfinite(value)) return;
    if (gh::PinchZoom* p = _pinch.Get())
        p->SetZoom(value);
    else if (gh::Camera* cam = _mainCamera.Get())
        cam->orthographicSize = value;
}

float CameraCtrlt::ZoomShare() const {
    gh::PinchZoom* p = _pinch.Get();
    if (!p) return 0.0f;
    const float span = p->maxZoom - p->minZoom;
    // Equal limits would divide by zero: the bounds stay those of the lower limit.
    if (span == 0.0f || !std::isfinite(span)) return 0.0f;
    const float t = (OrthoSize() - p->minZoom) / span;
    return std::isfinite(t) ? t : 0.0f;
}

// ---- bounds ----

CamSizeEnum CameraCtrlt::StepForBuilt(std::int32_t n) {
    if (n <= 2) return CamSizeEnum::Level1;
    if (n <= 4) return CamSizeEnum::Level2;
    if (n <= 6) return CamSizeEnum::Level3;
    if (n <= 8) return CamSizeEnum::Level4;
    return CamSizeEnum::LevelMax;
}

void CameraCtrlt::SetCamBoundsOut(const std::string& /*level*/) {
    std::int32_t n = 0;
    if (GlobalData* hub = GlobalData::Instance)
        n = hub->GetBuildDoneNum();
    else
        gh::Log::Warning("CameraCtrlt: 没有 GlobalData, 按没有建造计算边界");
    SetBounds(StepForBuilt(n));
}

bool CameraCtrlt::SetBounds(CamSizeEnum sizeEnum) {
    const int i = static_cast<int>(sizeEnum);
    if (i < 0 || i >= static_cast<int>(sizeList.size())) {
        gh::Log::Warning("CameraCtrlt: sizeList 没有边界 " + gh::EnumInfo<CamSizeEnum>::ToString(sizeEnum) +
                         ", 边界不变");
        return false;
    }
    gh::BoxCollider* col = camCol.Get();
    if (!col) {
        gh::Log::Warning("CameraCtrlt: 没有边界碰撞体 camCol, 边界不变");
        return false;
    }
    const CamSize& entry = sizeList[static_cast<std::size_t>(i)];
    col->SetEnabled(true);
    col->center = {entry.center, 0.0f, kColliderCenterZ};
    col->size = {entry.size, 1.0f, kColliderSizeZ};
    _minBounds = col->bounds();
    col->SetEnabled(false);  // never hit by rays or taps
    return true;
}

void CameraCtrlt::TestBounds() {
    if (!canTestBounds) return;
    if (gh::BoxCollider* col = camCol.Get()) _minBounds = col->bounds();
}

void CameraCtrlt::UpdateCurBounds() {
    const float shrink = ZoomShare() * MaxExtand;
    gh::Vec3 size = _minBounds.size() - gh::Vec3(shrink, shrink, shrink);
    // A size far outside the limits would turn the box inside out: it stops at nothing.
    size = gh::Vec3::Max(size, gh::Vec3::zero());
    _curBounds = gh::Bounds(_minBounds.center, size);
}

// ---- moves ----

gh::Vec2 CameraCtrlt::FocusAnchor(FocusPos focusPos) const {
    switch (focusPos) {
        case FocusPos::Down:
            return {0.5f, 0.25f};
        case FocusPos::Center:
            return {0.5f, 0.5f};
        case FocusPos::UP:
            return {0.5f, 0.65f};
        default:
            return {testRayX, testRayY};
    }
}

gh::Vec2 CameraCtrlt::JumpAnchor(FocusPos focusPos) const {
    switch (focusPos) {
        case FocusPos::UP:
            return {0.5f, 0.65f};
        case FocusPos::Center:
            return {0.5f, 0.5f};
        case FocusPos::Down:
            return {0.5f, 0.25f};
        case FocusPos::HeliCop:
            return heliOffset;
        default:
            return {testRayX, testRayY};
    }
}

bool CameraCtrlt::OffsetTo(const gh::Vec3& worldPos, gh::Vec2 anchor, bool keepHeight, gh::Vec3& out) const {
    gh::Camera* cam = _mainCamera.Get();
    if (!cam) return false;
    std::optional<gh::Vec3> g = cam->ViewportToGroundPoint(anchor);
    if (!g) {
        gh::Log::Warning("CameraCtrlt: 摄像机没有朝向地面, 不移动");
        return false;
    }
    gh::Vec3 offset = worldPos - *g;
    if (!keepHeight) offset.y = 0.0f;
    out = cam->transform()->position() + offset;
    return true;
}

void CameraCtrlt::OnCameraFocus(const gh::Vec3& worldPos, FocusPos focusPos) {
    gh::Camera* cam = _mainCamera.Get();
    if (!cam) return;
    isFocus_ = true;
    const float s0 = cam->orthographicSize;
    cam->orthographicSize = static_cast<float>(maxZoomSize);
    // The offset leaves out the height of the point, so following an object whose pivot is
    // above the ground does not lift the camera frame after frame.
    gh::Vec3 target;
    if (OffsetTo(worldPos, FocusAnchor(focusPos), false, target)) _targetPosition = target;
    cam->orthographicSize = s0;
    _timer = 0.0f;
    _targetSize = static_cast<float>(maxZoomSize);
}

void CameraCtrlt::OnCameraJump(const gh::Vec3& worldPos, std::function<void()> onEndCallback,
                               FocusPos focusPos) {
    gh::Camera* cam = _mainCamera.Get();
    if (!cam) {
        gh::Log::Error("CameraCtrlt: 没有主摄像机, 不能跳转");
        return;
    }
    isFocus_ = false;
    SetZoomValue(static_cast<float>(maxZoomSize));  // the size and the pinch value together
    cam->orthographicSize = static_cast<float>(maxZoomSize);
    gh::Vec3 target;
    if (!OffsetTo(worldPos, JumpAnchor(focusPos), true, target)) return;
    _targetPosition = target;
    MoveToTarget(_targetPosition, std::move(onEndCallback));
}

void CameraCtrlt::MoveToTarget(const gh::Vec3& des1, std::function<void()> onEndCallback) {
    gh::Transform* t = _cameraTransform.Get();
    if (!t) return;
    gh::Tween::LocalMove(*t, des1, jumpSpeed)
        .SetEase(gh::Ease::OutQuint)
        .SetTarget(t)
        .OnComplete([cb = std::move(onEndCallback)] {
            if (cb) cb();
        });
}

void CameraCtrlt::OnCameraStartFollow(gh::Transform* obj) {
    if (!obj) return;
    _isFollowing = true;
    _followTarget = obj;
}

void CameraCtrlt::OnCameraEndFollow() {
    _followTarget.Reset();
    _isFollowing = false;
}

void CameraCtrlt::OnCameraSavePre() {
    _cameraPreSize = OrthoSize();
}

void CameraCtrlt::OnCameraRecover() {
    isFocus_ = true;
    _targetSize = _cameraPreSize;
}

float CameraCtrlt::GetDistanceFromCameraCenter(const gh::Vec3& pos) const {
    gh::Camera* cam = _mainCamera.Get();
    if (!cam) return 0.0f;
    std::optional<gh::Vec3> g = cam->ViewportToGroundPoint({0.5f, 0.5f});
    return g ? gh::Vec3::Distance(*g, pos) : 0.0f;
}

// ---- frame ----

bool CameraCtrlt::MovedByOthers() const {
    gh::Camera* cam = _mainCamera.Get();
    return cam && (cam->transform()->position() != lastPos_ || cam->orthographicSize != lastSize_);
}

void CameraCtrlt::NoteOwnPose() {
    if (gh::Camera* cam = _mainCamera.Get()) {
        lastPos_ = cam->transform()->position();
        lastSize_ = cam->orthographicSize;
    }
}

void CameraCtrlt::Update() {
    TestBounds();
    gh::Camera* cam = _mainCamera.Get();
    if (!cam) return;
    movedByOthers_ = MovedByOthers();
    if (_isFollowing) {
        gh::Transform* target = _followTarget.Get();
        // An object destroyed or put back in its pool ends the follow; the camera then glides to
        // the last target as after OnCameraEndFollow.
        if (!target || !target->gameObject()->activeInHierarchy()) OnCameraEndFollow();
    }
    const float dt = gh::Time::deltaTime();
    if (_isFollowing) {
        OnCameraFocus(_followTarget->position(), FocusPos::Custom);
        _timer += 2.0f * dt;
        gh::Transform* t = cam->transform();
        t->SetPosition(gh::Vec3::Lerp(t->position(), _targetPosition, _timer));
    }
    SetZoomValue(gh::Mathf::Lerp(ZoomValue(), _targetSize, _timer));
    NoteOwnPose();
}

void CameraCtrlt::Clamp() {
    gh::Camera* cam = _mainCamera.Get();
    _targetSize = cam->orthographicSize;
    UpdateCurBounds();
    const gh::Vec3 pos = cam->transform()->position();
    std::optional<gh::Vec3> tl = cam->ViewportToGroundPoint({0.0f, 1.0f});
    std::optional<gh::Vec3> tr = cam->ViewportToGroundPoint({1.0f, 1.0f});
    std::optional<gh::Vec3> bl = cam->ViewportToGroundPoint({0.0f, 0.0f});
    std::optional<gh::Vec3> br = cam->ViewportToGroundPoint({1.0f, 0.0f});
    if (!tl || !tr || !bl || !br) {
        _targetPosition = pos;  // not looking at the ground: nothing to clamp against
        return;
    }
    const gh::Vec3 mn = _curBounds.min();
    const gh::Vec3 mx = _curBounds.max();
    float x = pos.x;
    if (tl->x < mn.x)
        x += mn.x - tl->x;
    else if (br->x > mx.x)
        x -= br->x - mx.x;
    float z = pos.z;
    if (bl->z < mn.z)
        z += mn.z - bl->z;
    else if (tr->z > mx.z)
        z -= tr->z - mx.z;
    _targetPosition = {x, pos.y, z};
}

void CameraCtrlt::LateUpdate() {
    gh::Camera* cam = _mainCamera.Get();
    if (!cam || _isFollowing) return;
    gh::Transform* t = cam->transform();
    // In the free state the target is the clamped pose of the last frame; when the player (or a
    // jump's tween) moved the camera since, snapping onto it would undo a slow drag or zoom, so
    // such a frame is no arrival and goes straight to the clamp.
    const bool movedByOthers = !isFocus_ && (movedByOthers_ || MovedByOthers());
    movedByOthers_ = false;
    if (!movedByOthers && gh::Vec3::Distance(_targetPosition, t->position()) < kArriveDistance &&
        std::fabs(_targetSize - cam->orthographicSize) < kArriveSize) {
        t->SetPosition(_targetPosition);
        SetZoomValue(_targetSize);
        isFocus_ = false;
        timer2 = 0.0f;
        NoteOwnPose();
        return;
    }
    if (!isFocus_) Clamp();
    timer2 += 0.1f * gh::Time::deltaTime();
    t->SetPosition(gh::Vec3::Lerp(t->position(), _targetPosition, timer2));
    SetZoomValue(gh::Mathf::Lerp(ZoomValue(), _targetSize, timer2));
    NoteOwnPose();
}

void CameraCtrlt::Describe(gh::TypeBuilder<CameraCtrlt>& t) {
    t.Base<gh::Component>()
        .Field("sizeList", &CameraCtrlt::sizeList)
        .Field("StartPos", &CameraCtrlt::StartPos)
        .Field("MaxExtand", &CameraCtrlt::MaxExtand)
        .Field("AudioListener", &CameraCtrlt::AudioListener)
        .Field("maxZoomSize", &CameraCtrlt::maxZoomSize)
        .Field("jumpSpeed", &CameraCtrlt::jumpSpeed)
        .Field("testRayX", &CameraCtrlt::testRayX)
        .Field("testRayY", &CameraCtrlt::testRayY)
        .Field("heliOffset", &CameraCtrlt::heliOffset)
        .Field("camCol", &CameraCtrlt::camCol)
        .Field("canTestBounds", &CameraCtrlt::canTestBounds)
        .Field("timer2", &CameraCtrlt::timer2)
        .Method("SetCamBoundsOut", &CameraCtrlt::SetCamBoundsOut)
        .Method("OnCameraEndFollow", &CameraCtrlt::OnCameraEndFollow)
        .Method("OnCameraSavePre", &CameraCtrlt::OnCameraSavePre)
        .Method("OnCameraRecover", &CameraCtrlt::OnCameraRecover)
        .Method("TestBounds", &CameraCtrlt::TestBounds);
}
