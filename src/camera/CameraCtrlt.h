#pragma once
// CameraCtrlt: the live world camera of a game scene. It owns the main camera (orthographic,
// looking down on the factory floor), puts it at StartPos on the first frame, keeps the view
// inside a bounds box that steps up with the number of built stations (bus key
// "CameraMoveBounds"), and carries out the moves other parts ask for: a tweened jump that
// brings a world point under a fixed screen anchor, a focus glide, and a follow of a moving
// object. The player's own moves come from the camera's PinchZoom (the zoom value this
// component reads the limits of and pulls toward its target) and DragPan; late in every frame
// this component clamps whatever position the camera reached.
//
// The bounds come from the BoxCollider on this component's object (camCol): each step of
// sizeList sets the collider's local x centre and x size, and its world box is the bounds at the
// lower zoom limit; towards the upper limit every side changes by up to −MaxExtand.
//
// One per scene, reached through `Instance` (cleared when it is destroyed).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/PinchZoom.h"

// One bounds step: x of the bounds collider's local centre and x of its local size.
struct CamSize {
    float center = 0.0f;
    float size = 0.0f;
    static void Describe(gh::TypeBuilder<CamSize>& t);
};

// Bounds steps, indexes into CameraCtrlt::sizeList.
enum class CamSizeEnum { Level1 = 0, Level2 = 1, Level3 = 2, Level4 = 3, LevelMax = 4 };
std::span<const gh::EnumEntry<CamSizeEnum>> DescribeEnum(CamSizeEnum*);

class CameraCtrlt : public gh::Component {
public:
    // Screen anchor of a move.
    enum class FocusPos { UP = 0, Center = 1, Down = 2, Custom = 3, HeliCop = 4 };

    static inline CameraCtrlt* Instance = nullptr;

    // Local box of the bounds collider apart from the step's x centre and size.
    static constexpr float kColliderCenterZ = -0.140869f;
    static constexpr float kColliderSizeZ = 0.364061f;
    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kArriveSize = 0.1f;

    // ---- set in the scene ----
    std::vector<CamSize> sizeList;                   // five entries, by CamSizeEnum
    gh::Vec3 StartPos{145.0f, 185.0f, -200.0f};     // camera position on the first frame
    float MaxExtand = 0.0f;                          // bounds change between the zoom limits
    gh::Ref<gh::Transform> AudioListener;            // placed under the view's centre at start
    std::int32_t maxZoomSize = 40;                   // orthographic size of focuses and jumps
    float jumpSpeed = 1.0f;                          // seconds of a jump
    float testRayX = 0.7f, testRayY = 0.35f;         // anchor of Custom
    gh::Vec2 heliOffset{0.7f, 0.5f};                 // anchor of HeliCop in a jump
    gh::Ref<gh::BoxCollider> camCol;                 // bounds collider (this object's when unset)
    bool canTestBounds = false;                      // re-read the collider's bounds every frame
    float timer2 = 0.0f;                             // factor of the clamp and of glides

    // ---- moves ----
    // Zoom at once to maxZoomSize; tween the camera so that worldPos lies under the anchor;
    // onEndCallback (may be empty) when the tween completes.
    void OnCameraJump(const gh::Vec3& worldPos, std::function<void()> onEndCallback, FocusPos focusPos);
    // Sets up a glide that brings worldPos under the anchor and the zoom to maxZoomSize.
    void OnCameraFocus(const gh::Vec3& worldPos, FocusPos focusPos);
    void MoveToTarget(const gh::Vec3& des1, std::function<void()> onEndCallback);
    // Follows the object until OnCameraEndFollow, or until it is destroyed or deactivated.
    void OnCameraStartFollow(gh::Transform* obj);
    void OnCameraEndFollow();
    void OnCameraSavePre();
    void OnCameraRecover();
    // Distance from the ground point under the view's centre to `pos`.
    float GetDistanceFromCameraCenter(const gh::Vec3& pos) const;

    // ---- bounds ----
    // Picks the bounds step from the number of built stations; the text is ignored.
    void SetCamBoundsOut(const std::string& level);
    // Sizes the bounds collider for a step and takes the bounds from it; false (logged, nothing
    // changed) for a step without an entry or without a collider.
    bool SetBounds(CamSizeEnum sizeEnum);
    void TestBounds();
    // The step for n built stations: up to 2 Level1, 3-4 Level2, 5-6 Level3, 7-8 Level4, else
    // LevelMax.
    static CamSizeEnum StepForBuilt(std::int32_t n);
    // The zoom's share of the way from the lower to the upper limit (0 when the limits are
    // equal; outside 0..1 for a size outside the limits).
    float ZoomShare() const;

    bool IsFocus() const { return isFocus_; }
    void SetIsFocus(bool focus) { isFocus_ = focus; }

    // ---- state, for the screens and tests ----
    gh::Camera* mainCamera() const { return _mainCamera.Get(); }
    const gh::Bounds& minBounds() const { return _minBounds; }
    const gh::Bounds& curBounds() const { return _curBounds; }
    const gh::Vec3& targetPosition() const { return _targetPosition; }
    float targetSize() const { return _targetSize; }
    float followTimer() const { return _timer; }
    bool isFollowing() const { return _isFollowing; }
    gh::Transform* followTarget() const { return _followTarget.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Describe(gh::TypeBuilder<CameraCtrlt>& t);

private:
    gh::Vec2 FocusAnchor(FocusPos focusPos) const;
    gh::Vec2 JumpAnchor(FocusPos focusPos) const;
    // Camera position that brings worldPos under the anchor (at the current size).
    bool OffsetTo(const gh::Vec3& worldPos, gh::Vec2 anchor, bool keepHeight, gh::Vec3& out) const;
    void UpdateCurBounds();
    void Clamp();
    float OrthoSize() const;
    float ZoomValue() const;
    void SetZoomValue(float value);  // the pinch value, or the size when the camera has none
    // Whether the camera's pose differs from the one this component left it in.
    bool MovedByOthers() const;
    void NoteOwnPose();

    gh::Ref<gh::Camera> _mainCamera;
    gh::Ref<gh::Transform> _cameraTransform;
    gh::Bounds _minBounds;
    gh::Bounds _curBounds;
    gh::Vec3 _targetPosition;
    gh::Ref<gh::PinchZoom> _pinch;
    bool isFocus_ = false;
    float _cameraPreSize = 0.0f;
    float _targetSize = 0.0f;
    float _timer = 0.0f;
    gh::Ref<gh::Transform> _followTarget;
    bool _isFollowing = false;
    gh::Vec3 lastPos_;      // the camera's pose as this component last left it
    float lastSize_ = 0.0f;
    bool movedByOthers_ = false;
};

std::span<const gh::EnumEntry<CameraCtrlt::FocusPos>> DescribeEnum(CameraCtrlt::FocusPos*);
