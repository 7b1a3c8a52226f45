#include "engine/world/DragPan.h"

#include <optional>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"

namespace gh {

namespace {
constexpr int kMousePointer = -1;
constexpr float kFallbackThreshold = 10.0f;
}  // namespace

Camera* DragPan::Cam() const {
    return gameObject() ? gameObject()->GetComponent<Camera>() : nullptr;
}

bool DragPan::OverUi(Vec2 screenPoint) const {
    Engine* e = gameObject() ? gameObject()->engine() : nullptr;
    EventSystem* es = e ? EventSystem::Find(*e) : nullptr;
    return es && es->IsPointerOverUI(screenPoint);
}

float DragPan::Threshold() const {
    if (dragThreshold > 0.0f) return dragThreshold;
    Engine* e = gameObject() ? gameObject()->engine() : nullptr;
    EventSystem* es = e ? EventSystem::Find(*e) : nullptr;
    return es ? static_cast<float>(es->pixelDragThreshold) : kFallbackThreshold;
}

void DragPan::Press(int pointerId, Vec2 at, bool alreadyDragging) {
    End();
    Camera* cam = Cam();
    if (!cam || OverUi(at)) return;
    std::optional<Vec3> g = cam->ScreenToGroundPoint(at);
    if (!g) return;
    active_ = true;
    dragging_ = alreadyDragging;
    pointerId_ = pointerId;
    pressAt_ = at;
    grabbed_ = *g;
}

void DragPan::Move(Vec2 at) {
    if (!active_) return;
    if (!dragging_) {
        const float threshold = Threshold();
        const float moved = (at - pressAt_).sqrMagnitude();
        if (moved <= 0.0f || moved < threshold * threshold) return;
        dragging_ = true;
    }
    Camera* cam = Cam();
    if (!cam) return;
    std::optional<Vec3> g = cam->ScreenToGroundPoint(at);
    if (!g) return;
    Vec3 shift = grabbed_ - *g;
    shift.y = 0.0f;
    transform()->SetPosition(transform()->position() + shift);
}

void DragPan::End() {
    active_ = false;
    dragging_ = false;
}

void DragPan::TouchStep(InputSystem& in) {
    const int count = in.touchCount();
    if (count >= 2) {
        End();
        afterPinch_ = true;
        return;
    }
    if (count == 0) {
        End();
        afterPinch_ = false;
        return;
    }
    const Touch& t = in.touches()[0];
    const bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (active_ && t.fingerId != pointerId_) End();
    if (!active_) {
        if (t.phase == TouchPhase::Began)
            Press(t.fingerId, t.position, false);
        else if (afterPinch_ && !over)
            Press(t.fingerId, t.position, true);
        afterPinch_ = false;
        if (over) End();
        return;
    }
    if (t.phase != TouchPhase::Canceled) Move(t.position);
    if (over) End();
}

void DragPan::MouseStep(InputSystem& in) {
    if (!in.mousePresent()) {
        End();
        return;
    }
    const Vec2 at = in.mousePosition();
    if (in.GetMouseButtonDown(0))
        Press(kMousePointer, at, false);
    else if (active_ && (in.GetMouseButton(0) || in.GetMouseButtonUp(0)))
        Move(at);
    if (!in.GetMouseButton(0)) End();
}

void DragPan::Update() {
    InputSystem* in = InputSystem::Current();
    if (!in) return;
    if (in->touchCount() > 0 || (active_ && pointerId_ >= 0))
        TouchStep(*in);
    else
        MouseStep(*in);
}

void DragPan::Describe(TypeBuilder<DragPan>& t) {
    t.Base<Component>().Order(kOrder).Field("dragThreshold", &DragPan::dragThreshold);
}

}  // namespace gh
