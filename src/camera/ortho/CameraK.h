#pragma once
// The orthographic developer camera stack: CameraK moves and zooms its camera smoothly inside a
// box that widens as the view zooms in; CamFingerpadK turns gestures (one-finger drag with a
// short glide after a flick, two-finger pinch) into requests to CameraK; TestCam2 is an older
// driver of the same kind that also highlights tapped parts. The drivers subscribe while
// enabled. Nothing in the game uses them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/input/Gestures.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/Camera.h"

// An axis-aligned box.
struct BoundK {
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    static void Describe(gh::TypeBuilder<BoundK>& t);
};

class CameraK : public gh::Component {
public:
    float gragSpeed = 30.0f;
    BoundK camBound;
    float minZoom = 10.0f;
    float maxZoom = 40.0f;
    BoundK newBound;
    gh::Vec3 desPos;
    float moveSpeed = 0.5f;
    gh::Vec3 newPos;
    bool canGrag = false;
    float gragSpeedZoom = 20.0f;
    gh::Vec3 offset{-75.1f, 88.0f, -48.51f};
    float sizeDes = 0.0f;
    float sizeMoveSpeed = 10.0f;

    void MoveCamEasy(float a, float b);
    void MoveCamEasy(const gh::Vec3& point);
    void ClampPos(gh::Vec3& point) const;
    float ClampSize(float size);
    void SetDesPos(const gh::Vec3& point);
    gh::Vec3 GetDesPos(const gh::Vec3& point) const { return point + offset; }
    void MoveToTarget(const gh::Vec3& point);
    void SetMoveSpeed(float seconds) { moveSpeed = seconds; }
    void SetCameraSize();
    // The pan box for the camera's present size.
    void UpdateBound();

    gh::Camera* cam() const { return cam_.Get(); }

    void Start() override;
    void LateUpdate() override;
    static void Describe(gh::TypeBuilder<CameraK>& t);

private:
    gh::Ref<gh::Camera> cam_;
};

class CamFingerpadK : public gh::Component {
public:
    float sensity = 50.0f;
    float AutoSwipeTimer = 0.5f;
    float autoMoveDis = 1.0f;
    float swipeFulloff = 1.0f;
    float canFlickDis = 60.0f;
    bool canSwipe = false;
    bool canGrag = true;
    gh::Gesture gesture;
    float swipeDisTimer = 0.0f;
    gh::Vec3 dir;
    float sizeMoveDis = 5.0f;

    virtual void On_Swipe(const gh::Gesture& g);
    virtual void On_Drag(const gh::Gesture& g);
    virtual void On_DragEnd(const gh::Gesture& g);
    virtual void On_TouchUp2Fingers(const gh::Gesture& g);
    virtual void On_Pinch(const gh::Gesture& g);
    virtual void On_AutoSwipe();

    CameraK* camK() const { return camK_.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(gh::TypeBuilder<CamFingerpadK>& t);

protected:
    virtual void Subscribe(gh::Gestures& g);
    gh::Ref<gh::Camera> cam_;
    gh::Ref<gh::Transform> camTransform_;
    gh::Ref<CameraK> camK_;
};

class TestCam2 : public CamFingerpadK {
public:
    gh::Ref<gh::SceneObject> clickedObj;

    void On_DragEnd(const gh::Gesture& g) override;
    void On_Pinch(const gh::Gesture& g) override;
    void ShowRightCanvas(const gh::Gesture& g);
    void ResteColor();
    static void Describe(gh::TypeBuilder<TestCam2>& t);

protected:
    void Subscribe(gh::Gestures& g) override;
};
