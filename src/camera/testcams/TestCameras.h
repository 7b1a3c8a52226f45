#pragma once
// Four small test cameras of the developers: Control::TestCam3 pans a camera by mouse drag;
// TestCameraCtrltK is a test form of the live camera's bound clamp over the pinch zoom;
// TestCAM moves a camera in unit steps by swipe direction and recolours tapped objects;
// CameraInching moves the camera to one named object when it is clicked. Developer scenes only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/PinchZoom.h"
#include "src/camera/ortho/CameraK.h"

namespace Control {

class TestCam3 : public gh::Component {
public:
    float moveSpeed = 0.5f;
    BoundK camBound;
    float minZoom = 10.0f, maxZoom = 30.0f;
    gh::Vec3 newPos;
    bool canGrag = false;
    gh::Vec3 offset{-75.1f, 88.0f, -48.51f};
    float distance = 8.0f, scaleFactor = 2.0f;
    gh::Vec2 oldPosition1, oldPosition2, startPos, lastPos;
    gh::Vec3 m_CameraOffset;
    bool useMouse = true;
    float xMin = -100.0f, xMax = 100.0f, zMin = -100.0f, zMax = 100.0f;
    float DirMove = 0.0f;
    bool canFuZhi = false;
    bool canGo = false;

    void MoveKDown();
    void MoveKUp();
    void MoveK();
    void MoveCamEasy(float a, float b);
    void MoveCamEasy(const gh::Vec3& point);
    void MoveToTarget(const gh::Vec3& point);
    void TestPos() {}
    void ScaleCamera();
    void MoveCamera(gh::Vec2 screenPoint);
    gh::Vec3 ClampPos(gh::Vec3 point) const;
    gh::Vec3 GetDesPos(const gh::Vec3& point) const { return point + offset; }
    void SetMoveSpeed(float value) { moveSpeed = value; }
    gh::SceneObject* CreateObj(gh::SceneObject* templ, const gh::Vec3& position);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    static void Describe(gh::TypeBuilder<TestCam3>& t);

private:
    // The split of a drag from the press point into the camera's right and up (steps of MoveKDown).
    bool Split(float& right, float& up);
    gh::Ref<gh::Camera> cam_;
};

}  // namespace Control

class TestCameraCtrltK : public gh::Component {
public:
    static inline TestCameraCtrltK* Instance = nullptr;
    gh::Vec3 StartPos{145.0f, 185.0f, -200.0f};
    float MaxExtand = 0.0f;
    gh::Ref<gh::Transform> followObj;
    gh::Ref<gh::BoxCollider> boundCol;

    bool IsFocus() const { return isFocus_; }
    void SetIsFocus(bool f) { isFocus_ = f; }
    float GetDistanceFromCameraCenter(const gh::Vec3& point) const;
    void SetObjFollowCameraCenterOnGround(gh::Transform* obj) const;
    const gh::Bounds& curBounds() const { return _curBounds; }
    const gh::Vec3& targetPosition() const { return _targetPosition; }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void Start() override;
    void Update() override;
    static void Describe(gh::TypeBuilder<TestCameraCtrltK>& t);

private:
    float Share() const;  // (upper − size) / (upper − lower), 0 for equal limits
    void SizeBox(float share);

    gh::Ref<gh::Camera> _mainCamera;
    gh::Ref<gh::Transform> _cameraTransform;
    gh::Bounds _minBounds, _curBounds;
    gh::Vec3 _targetPosition;
    gh::Ref<gh::PinchZoom> _pinch;
    bool isFocus_ = false;
    float _targetSize = 0.0f, _timer = 0.0f;
    gh::Vec3 authoredScale_;
};

class TestCAM : public gh::Component {
public:
    gh::Ref<gh::Camera> cam;
    gh::Ref<gh::SceneObject> cube;

    void On_Swipe(const gh::Gesture& g);
    void On_Drag(const gh::Gesture& g) { On_Swipe(g); }
    void On_Pinch(const gh::Gesture& g);
    void On_SimpleTap(const gh::Gesture& g);
    void ResteColor();
    void GetRightDir(const gh::Gesture& g);
    gh::SceneObject* CreateRedBall(const gh::Vec3& position, const gh::Color& color);
    CameraK* camK() const { return camK_.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    static void Describe(gh::TypeBuilder<TestCAM>& t);

private:
    gh::Ref<CameraK> camK_;
};

class CameraInching : public gh::Component {
public:
    gh::Ref<gh::Camera> m_Camera;
    gh::Vec3 vec3;
    gh::Vec3 rot3;
    bool WINDOWS_B = false;
    bool ANDROID_B = false;

    void Initial();
    void CheckPlatform();
    void CheckClickObject(gh::Transform* t);
    void MoveToTarget(const gh::Vec3& p);

    void Awake() override { Initial(); }
    void Start() override;
    void Update() override { CheckPlatform(); }
    static void Describe(gh::TypeBuilder<CameraInching>& t);

private:
    void FetchCamera();
};
