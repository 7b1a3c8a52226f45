/*
 * Compares the raw input of each frame with the stored pointer records and raises events for the
 * changes. Awake creates the mouse records and takes over the engine's touch-to-mouse switch;
 * Update then handles the mouse, if Awake found one, before the fingers. Both paths go through
 * HoldStep and DragStep, so a pointer starts as a press, may become a hold, and can turn into a
 * drag but not back.
 */
#include "src/camera/input/InputController.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

namespace {

// The smallest positive float: any movement at all.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// Real time keeps tap and hold lengths the same when game time is slowed or paused.
float Now() {
    return gh::Time::realtimeSinceStartup();
}

}  // namespace

void InputController::Awake() {
    Singleton<InputController>::Awake();
    // Leaves before the engine switch is touched; restoreTouchMouse_ stays false, so OnDestroy of
    // such an instance restores nothing.
    if (!IsAlive()) return;
    m_Touches.clear();
    if (gh::Input::mousePresent()) {
        m_MouseInfo.clear();
        basicMouseInfo_ = std::make_unique<MouseCursorInfo>();
        basicMouseInfo_->currentPosition = gh::Input::mousePosition();
        for (std::int32_t i = 0; i < trackMouseButtons; ++i) {
            auto b = std::make_shared<MouseButtonInfo>();
            b->currentPosition = gh::Input::mousePosition();
            b->mouseButtonId = i;
            m_MouseInfo.push_back(b);
        }
    }
    if (gh::InputSystem* in = gh::InputSystem::Current()) {
        touchMouseWas_ = in->simulateMouseWithTouches;
        in->simulateMouseWithTouches = false;
        restoreTouchMouse_ = true;
    }
    // Replaces the configured value by a fiftieth of the screen height, in whole pixels: 1080 / 50
    // gives 21.
    dragThresholdTouch = static_cast<float>(gh::Screen::height() / 50);
}

void InputController::OnDestroy() {
    // The engine's touch-to-mouse goes back to what it was before the controller.
    if (restoreTouchMouse_)
        if (gh::InputSystem* in = gh::InputSystem::Current()) in->simulateMouseWithTouches = touchMouseWas_;
    Singleton<InputController>::OnDestroy();
}

bool InputController::OverUi(int pointerId) const {
    gh::Engine* e = gameObject() ? gameObject()->engine() : nullptr;
    gh::EventSystem* es = e ? gh::EventSystem::Find(*e) : nullptr;
    return es && es->IsPointerOverGameObject(pointerId);
}

void InputController::Update() {
    if (basicMouseInfo_) MouseStep();
    TouchStep();
}

// Runs while a pointer drags. A hold ends here and is remembered in wasHold, and wasDrag tells
// whether startedDrag has already gone out.
void InputController::DragStep(PointerActionInfo& p, const PointerHandle& handle, bool wasDrag, bool withinFlick) {
    if (p.isHold) {
        p.isHold = false;
        p.wasHold = true;
    }
    if (!wasDrag) startedDrag.Raise(handle);
    dragged.Raise(handle);
    // Blends a fifth of the old velocity with four fifths of the new movement: from rest, two
    // frames of 10 pixels give 8, then 0.2 * 8 + 0.8 * 10 = 9.6. A slow frame sets it to zero, so
    // a pointer that comes to rest leaves no glide.
    p.flickVelocity = withinFlick ? gh::Vec2::zero()
                                  : p.flickVelocity * (1.0f - k_FlickAccumulationFactor) +
                                        p.delta * k_FlickAccumulationFactor;
}

// isHold stays set, so startedHold goes out once per hold, not once per frame.
void InputController::HoldStep(PointerActionInfo& p, const PointerHandle& handle) {
    if (!p.isHold && !p.isDrag && Now() - p.startTime >= holdTime) {
        p.isHold = true;
        startedHold.Raise(handle);
    }
}

void InputController::MouseStep() {
    MouseCursorInfo& cursor = *basicMouseInfo_;
    cursor.previousPosition = cursor.currentPosition;
    cursor.currentPosition = gh::Input::mousePosition();
    cursor.delta = cursor.currentPosition - cursor.previousPosition;
    mouseButtonPressedThisFrame = false;
    const float moved = cursor.delta.sqrMagnitude();
    mouseMovedOnThisFrame = moved >= kEpsilon;
    if (moved > kEpsilon) mouseMoved.Raise(cursor);

    for (const std::shared_ptr<MouseButtonInfo>& record : m_MouseInfo) {
        MouseButtonInfo& b = *record;
        const PointerHandle handle = record;
        b.delta = cursor.delta;
        b.previousPosition = cursor.previousPosition;
        b.currentPosition = cursor.currentPosition;
        const bool held = gh::Input::GetMouseButton(b.mouseButtonId);
        // The record is reused from press to press, so everything measured per press is reset
        // before pressed goes out.
        if (held && !b.isDown) {
            mouseButtonPressedThisFrame = true;
            b.isDown = true;
            b.startPosition = gh::Input::mousePosition();
            b.startTime = Now();
            // Buttons 0 and 1 become pointer ids -1 and -2, which keeps them apart from finger ids
            // of 0 and up.
            b.startedOverUI = OverUi(-1 - b.mouseButtonId);
            b.totalMovement = 0.0f;
            b.wasHold = b.isDrag = b.isHold = false;
            b.flickVelocity = gh::Vec2::zero();
            pressed.Raise(handle);
        } else if (held) {
            // This is the length of the path, not the distance from the start: 3 pixels out and 3
            // back count as 6. It only grows during a press, so a drag lasts until the button is
            // let go.
            b.totalMovement += b.delta.magnitude();
            if (b.totalMovement <= dragThresholdMouse) {
                HoldStep(b, handle);
            } else {
                const bool was = b.isDrag;
                b.isDrag = true;
                DragStep(b, handle, was, b.delta.magnitude() <= flickThreshold);
            }
        } else if (b.isDown) {
            b.isDown = false;
            // A tap is short and without drag; it is announced before the release, which goes out
            // in either case.
            if (!b.isDrag && Now() - b.startTime < tapTime) tapped.Raise(handle);
            released.Raise(handle);
        }
    }

    const float w = gh::Input::GetAxis("Mouse ScrollWheel");
    if (std::abs(w) > kEpsilon) spunWheel.Raise(WheelInfo{w * mouseWheelSensitivity});
}

void InputController::TouchStep() {
    touchPressedThisFrame = false;
    std::set<std::int32_t> seen;
    for (int i = 0; i < gh::Input::touchCount(); ++i) {
        const gh::Touch t = gh::Input::GetTouch(i);
        seen.insert(t.fingerId);
        auto it = std::find_if(m_Touches.begin(), m_Touches.end(),
                               [&](const std::shared_ptr<TouchInfo>& r) { return r->touchId == t.fingerId; });
        if (it != m_Touches.end() && t.phase == gh::TouchPhase::Began) {
            // The id came back without its end being seen: the old finger is let go first.
            std::shared_ptr<TouchInfo> old = *it;
            m_Touches.erase(it);
            released.Raise(old);
            it = m_Touches.end();
        }
        // A finger first seen in the middle of its movement also gets a record, but pressed is
        // raised only in the Began phase.
        if (it == m_Touches.end()) {
            auto r = std::make_shared<TouchInfo>();
            r->touchId = t.fingerId;
            r->startPosition = r->currentPosition = r->previousPosition = t.position;
            r->startTime = Now();
            r->startedOverUI = OverUi(t.fingerId);
            m_Touches.push_back(r);
            it = m_Touches.end() - 1;
        }
        // The local handle keeps the record alive when it is erased from m_Touches below.
        const std::shared_ptr<TouchInfo> record = *it;
        const PointerHandle handle = record;
        TouchInfo& r = *record;
        auto moveFinger = [&] {
            r.previousPosition = r.currentPosition;
            r.currentPosition = t.position;
            r.delta = t.deltaPosition;
            r.totalMovement += t.deltaPosition.magnitude();
        };
        switch (t.phase) {
            case gh::TouchPhase::Began:
                touchPressedThisFrame = true;
                pressed.Raise(handle);
                break;
            case gh::TouchPhase::Moved: {
                const bool was = r.isDrag;
                moveFinger();
                r.isDrag = dragThresholdTouch <= r.totalMovement;
                if (!r.isDrag)
                    HoldStep(r, handle);
                else
                    DragStep(r, handle, was, r.delta.sqrMagnitude() <= flickThreshold * flickThreshold);
                break;
            }
            case gh::TouchPhase::Stationary:
                moveFinger();
                HoldStep(r, handle);
                // A finger that rests before it lifts must not start a glide.
                r.flickVelocity = gh::Vec2::zero();
                break;
            case gh::TouchPhase::Ended:
            case gh::TouchPhase::Canceled:
                moveFinger();
                if (!r.isDrag && Now() - r.startTime < tapTime) tapped.Raise(handle);
                // The record is still listed during this call, so activeTouchCount includes the
                // finger that is lifting.
                released.Raise(handle);
                std::erase(m_Touches, record);
                break;
        }
    }
    // A finger the engine stopped reporting without an end is let go.
    std::vector<std::shared_ptr<TouchInfo>> gone;
    // Collected first, because erasing inside this loop would invalidate its iterator.
    for (const auto& r : m_Touches)
        if (!seen.count(r->touchId)) gone.push_back(r);
    for (const auto& r : gone) {
        std::erase(m_Touches, r);
        released.Raise(r);
    }
    // Raised once per frame after all fingers have moved, so both positions belong to the same
    // frame. The first two records count, and one dragging finger is enough.
    if (m_Touches.size() > 1 && (m_Touches[0]->isDrag || m_Touches[1]->isDrag))
        pinched.Raise(PinchInfo{m_Touches[0], m_Touches[1]});
}

void InputController::Describe(gh::TypeBuilder<InputController>& t) {
    t.Base<gh::Component>()
        .Order(kOrder)
        .Field("dragThresholdTouch", &InputController::dragThresholdTouch)
        .Field("dragThresholdMouse", &InputController::dragThresholdMouse)
        .Field("tapTime", &InputController::tapTime)
        .Field("holdTime", &InputController::holdTime)
        .Field("mouseWheelSensitivity", &InputController::mouseWheelSensitivity)
        .Field("trackMouseButtons", &InputController::trackMouseButtons)
        .Field("flickThreshold", &InputController::flickThreshold);
}
