#pragma once
// Pointer events: what a handler component receives when a pointer (a finger, or a mouse
// button) goes down on, comes up from, clicks, or leaves the object it hit (a UI element or a
// world object with a collider) or one of its children. Pointer ids: a finger's id for
// touches; -1, -2, -3 for the left, right and middle mouse buttons.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"

namespace gh {

inline constexpr int kMouseLeftPointerId = -1;
inline constexpr int kMouseRightPointerId = -2;
inline constexpr int kMouseMiddlePointerId = -3;

enum class PointerButton { Left, Right, Middle };  // touches are Left

struct PointerEventData {
    int pointerId = kMouseLeftPointerId;
    PointerButton button = PointerButton::Left;
    Vec2 position;                     // screen pixels now
    Vec2 delta;                        // since the previous frame
    Vec2 pressPosition;                // where it went down
    Ref<SceneObject> pointerPress;     // the object that took the press (down, or click, handler)
    Ref<SceneObject> rawPointerPress;  // the object hit at the press
    Ref<SceneObject> pointerEnter;     // the object hit now
    bool overUI = false;               // the current hit is a UI element (not a world object)
    Vec3 worldPosition;                // where a world object was hit
    bool eligibleForClick = false;     // cleared once the pointer moved past the drag threshold
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

}  // namespace gh
