#pragma once
// EventSystem: delivers pointer events each frame (FrameStage::Input, right after the input
// step). A pointer is hit-tested on the UI first (topmost canvas, then topmost element, only
// elements that take hits and are not under a canvas group that lets hits through), and when
// no UI element is hit, on the world through the registered world pointer raycaster (the
// world module's colliders through the main camera). Down goes to the nearest object, from
// the hit object up through its parents, that handles it; up goes to the object that took the
// down; a click follows when the pointer comes up over that same object and never moved as
// far as the drag threshold; exit goes to the objects a pressed pointer leaves, and to all of
// them when it comes up. Touches are processed while any finger is down, the mouse buttons
// otherwise. A press also moves the keyboard focus to the input field it hit, if any.

#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/ui/PointerEvents.h"

namespace gh {

class InputField;
class UiSystem;

struct WorldPointerHit {
    SceneObject* object = nullptr;
    Vec3 point;
    float distance = 0.0f;
};
// Finds the nearest world object under a screen point; false when nothing is hit.
using WorldPointerRaycaster = std::function<bool(Vec2 screenPosition, WorldPointerHit& hit)>;

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Of(Engine& engine);    // made with the UI on first use
    static EventSystem* Find(Engine& engine);  // nullptr when the engine has no UI yet
    static EventSystem& Current();

    // Pixels a pressed pointer may move before its click is cancelled (the game sets it from
    // the screen height). A move of 0 never cancels.
    int pixelDragThreshold = 10;

    // One raycaster; a new one replaces the old, an empty function removes it.
    void SetWorldRaycaster(WorldPointerRaycaster raycaster) { worldRaycaster_ = std::move(raycaster); }

    // Whether the pointer is over a UI element that takes hits: a finger id, or -1, -2, -3
    // for the mouse (its position). World objects do not count.
    bool IsPointerOverGameObject(int pointerId = kMouseLeftPointerId) const;
    bool IsPointerOverUI(Vec2 screenPosition) const;
    // The topmost UI element under a screen point, or nullptr.
    SceneObject* RaycastUI(Vec2 screenPosition) const;

    InputField* focusedInputField() const;
    // Moves the focus (the old field ends its edit).
    void SetFocus(InputField* field);

    // The frame step.
    void Process();

private:
    struct Hit {
        SceneObject* object = nullptr;
        bool ui = false;
        Vec3 point;
    };
    struct Pointer {
        PointerEventData data;
        bool down = false;
    };

    Hit Raycast(Vec2 position) const;
    void Step(Pointer& p, int id, PointerButton button, Vec2 position, bool pressed, bool released,
              bool canceled);
    void Press(Pointer& p, const Hit& hit);
    void Hover(Pointer& p, const Hit& hit);
    void Release(Pointer& p, const Hit& hit, bool canceled);
    static void SendExit(PointerEventData& data, SceneObject* from, SceneObject* towards);

    UiSystem& ui_;
    WorldPointerRaycaster worldRaycaster_;
    std::map<int, Pointer> pointers_;
    Ref<InputField> focused_;
};

}  // namespace gh
