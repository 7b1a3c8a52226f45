#pragma once
// InputController: turns the raw mouse and touch state into pointer records and gesture events
// once per frame (press, release, tap, drag start, drag, hold start, wheel, pinch, mouse move).
// Each finger and each tracked mouse button has a record with its start, movement and a
// smoothed flick velocity. Subscribers get the controller's own records as shared handles: they
// keep changing while the pointer lives and stay valid after it is gone. A finger the engine no
// longer reports is released; a finger id that begins again gets a fresh record. The developer
// input schemes subscribe; nothing in the game does. One per scene (Singleton).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "src/camera/input/Singleton.h"
#include "src/state/CallbackList.h"

struct PointerInfo {
    virtual ~PointerInfo() = default;
    gh::Vec2 currentPosition;
    gh::Vec2 previousPosition;
    gh::Vec2 delta;
    bool startedOverUI = false;
};

struct MouseCursorInfo : PointerInfo {};

struct PointerActionInfo : PointerInfo {
    gh::Vec2 startPosition;
    gh::Vec2 flickVelocity;  // pixels per frame
    float totalMovement = 0.0f;
    float startTime = 0.0f;  // real seconds since start-up at the press
    bool isDrag = false;
    bool isHold = false;
    bool wasHold = false;
};

struct MouseButtonInfo : PointerActionInfo {
    bool isDown = false;
    std::int32_t mouseButtonId = 0;
};

struct TouchInfo : PointerActionInfo {
    std::int32_t touchId = 0;
};

struct PinchInfo {
    std::shared_ptr<TouchInfo> touch1;
    std::shared_ptr<TouchInfo> touch2;
};

struct WheelInfo {
    float zoomAmount = 0.0f;
};

using PointerHandle = std::shared_ptr<PointerActionInfo>;

class InputController : public Singleton<InputController> {
public:
    static constexpr float k_FlickAccumulationFactor = 0.8f;
    // Made before the schemes of its scene, so they find it when they subscribe.
    static constexpr int kOrder = -50;

    float dragThresholdTouch = 5.0f;
    float dragThresholdMouse = 0.0f;
    float tapTime = 0.2f;
    float holdTime = 0.8f;
    float mouseWheelSensitivity = 1.0f;
    std::int32_t trackMouseButtons = 2;
    float flickThreshold = 2.0f;

    CallbackList<const PointerHandle&> pressed, released, tapped, startedDrag, dragged, startedHold;
    CallbackList<const WheelInfo&> spunWheel;
    CallbackList<const PinchInfo&> pinched;
    CallbackList<const PointerInfo&> mouseMoved;

    bool mouseButtonPressedThisFrame = false;
    bool mouseMovedOnThisFrame = false;
    bool touchPressedThisFrame = false;

    const PointerInfo* basicMouseInfo() const { return basicMouseInfo_.get(); }
    int activeTouchCount() const { return static_cast<int>(m_Touches.size()); }
    const std::vector<std::shared_ptr<TouchInfo>>& touches() const { return m_Touches; }
    const std::vector<std::shared_ptr<MouseButtonInfo>>& mouseButtons() const { return m_MouseInfo; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(gh::TypeBuilder<InputController>& t);

private:
    void MouseStep();
    void TouchStep();
    void DragStep(PointerActionInfo& p, const PointerHandle& handle, bool wasDrag, bool withinFlick);
    void HoldStep(PointerActionInfo& p, const PointerHandle& handle);
    bool OverUi(int pointerId) const;

    std::vector<std::shared_ptr<TouchInfo>> m_Touches;
    std::vector<std::shared_ptr<MouseButtonInfo>> m_MouseInfo;
    std::unique_ptr<MouseCursorInfo> basicMouseInfo_;
    bool restoreTouchMouse_ = false;
    bool touchMouseWas_ = true;
};
