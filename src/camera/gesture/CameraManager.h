#pragma once
// CameraManager: a developer world camera steered by touch gestures. It drives a camera root
// (the object "MainCamera") that pans over the ground when the player drags and turns while two
// fingers twist (then turns back), and a world camera (the object "WorldCamera", a child of the
// root) that moves along its view axis when the player pinches. It republishes the gestures as
// its own events so other components can follow its moves or forbid a drag. The root moves
// towards its target in the fixed step. Nothing in the game uses it.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/Camera.h"
#include "engine/world/FixedStep.h"

// A range of two floats.
struct CameraRange {
    float min = 0.0f;
    float max = 0.0f;
    static void Describe(gh::TypeBuilder<CameraRange>& t);
};

class CameraManager : public gh::FixedUpdateBehaviour {
public:
    // Callback lists: subscribing appends, raising with none does nothing.
    template <class... A>
    struct Handler {
        std::vector<std::function<void(A...)>> list;
        void operator+=(std::function<void(A...)> f) { list.push_back(std::move(f)); }
        void Raise(A... a) {
            auto now = list;
            for (auto& f : now) f(a...);
        }
        bool empty() const { return list.empty(); }
    };
    using CameraOpreateHandler = Handler<const gh::Gesture&>;
    using CameraHandler = Handler<>;
    using CameraDragHandler = std::vector<std::function<bool(const gh::Gesture&)>>;

    static inline CameraManager* Instance = nullptr;

    float OriginDistance = 0.0f;
    float MinDistance = 20.0f;
    float MaxDistance = 110.0f;
    CameraRange BoundX, BoundZ;
    gh::Vec2 BoundaryX, BoundaryZ;  // first = min, second = max
    float MoveSpeed = 10.0f;
    gh::Vec3 TargetPos;
    gh::Vec3 EulerAngles;

    CameraOpreateHandler On_SwipeStart, On_Swipe;
    CameraHandler On_SwipeCamera;
    CameraOpreateHandler On_Pinch, On_Twist, On_SimpleTap, On_TouchUp, On_LongTapStart, On_LongTap, On_LongTapEnd;
    CameraDragHandler CheckCameraCanDrag;
    CameraHandler updateCamera;

    gh::Transform* CameraRoot();
    gh::SceneObject* WorldCameraObj();
    gh::Camera* WorldCamera();

    void MoveCameraToPosition(const gh::Vec3& position, std::function<void()> callback);
    void SetTargetPOS(const gh::Vec3& position);
    static void SetTouchActive(bool enabled);
    float GetCameraDistance();
    void InitWorldCamera();

    // Gesture handlers.
    void Fingerpad_On_Pinch(const gh::Gesture& g);
    void Fingerpad_On_PinchEnd(const gh::Gesture& g);
    void Fingerpad_On_PinchIn(const gh::Gesture& g);
    void Fingerpad_On_PinchOut(const gh::Gesture& g);
    void Fingerpad_On_Twist(const gh::Gesture& g);
    void Fingerpad_On_TwistEnd(const gh::Gesture& g);
    void Fingerpad_On_DragStart(const gh::Gesture& g);
    void Fingerpad_On_SwipeStart(const gh::Gesture& g);
    void Fingerpad_On_Drag(const gh::Gesture& g);
    void Fingerpad_On_Swipe(const gh::Gesture& g);
    void Fingerpad_On_SimpleTap(const gh::Gesture& g);
    void Fingerpad_On_TouchUp(const gh::Gesture& g);
    void OnSimpleTap(const gh::Gesture& g);

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    static void Describe(gh::TypeBuilder<CameraManager>& t);

private:
    gh::Ref<gh::Transform> CameraRoot_;
    gh::Ref<gh::SceneObject> WorldCameraObj_;
    gh::Ref<gh::Camera> WorldCamera_;
    gh::Ref<gh::Camera> CurCamera;
};
