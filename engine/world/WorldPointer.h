#pragma once
// Pointer presses on world objects. The UI's event system hit-tests the screen first; when
// no UI element takes the pointer it hands the press and the release to the world here. The
// main camera's ray through the screen point picks the closest collider; the down, up and
// click calls go to the components of the hit object, or of its nearest parent that has a
// handler of that kind, like UI pointer events.
//
//   press:   WorldPointerDown(id, pos)    down to the hit object's handlers
//   release: WorldPointerUp(id, pos, c)   up to the object that got the down; then a click
//                                         when the release is over that same object and c
//                                         (the UI passes false once the drag threshold was
//                                         passed)
//
// Screen points are pixels from the bottom left of the screen. Pointer ids: a finger's id
// for touches, −1, −2, −3 for the left, right and middle mouse buttons.

#include <optional>

#include "engine/core/Vec.h"
#include "engine/world/Collider.h"

namespace gh {

struct WorldPointerEvent {
    int pointerId = -1;
    Vec2 position;       // screen point of this press or release
    Vec2 pressPosition;  // screen point of the press
    RaycastHit hit;      // what the ray hit at this event (collider null when nothing)
};

class IWorldPointerDownHandler {
public:
    virtual ~IWorldPointerDownHandler() = default;
    virtual void OnPointerDown(const WorldPointerEvent& event) = 0;
};

class IWorldPointerUpHandler {
public:
    virtual ~IWorldPointerUpHandler() = default;
    virtual void OnPointerUp(const WorldPointerEvent& event) = 0;
};

class IWorldPointerClickHandler {
public:
    virtual ~IWorldPointerClickHandler() = default;
    virtual void OnPointerClick(const WorldPointerEvent& event) = 0;
};

// The closest collider under a screen point, through the main camera; nothing without a
// main camera or a hit.
std::optional<RaycastHit> WorldPointerRaycast(Vec2 screenPoint);

// A pointer went down at screenPoint (not over UI). Returns true when a world object was
// hit (whether or not it has handlers). A second down of the same id replaces the first.
bool WorldPointerDown(int pointerId, Vec2 screenPoint);
// The pointer went up. Returns true when a press of this id was pending.
bool WorldPointerUp(int pointerId, Vec2 screenPoint, bool allowClick = true);
// Forgets a pending press without any call (a cancelled touch, a scene change).
void WorldPointerCancel(int pointerId);

}  // namespace gh
