#include "engine/world/PinchZoom.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"

namespace gh {
namespace {

// Finger distances below this (pixels) give no usable ratio.
constexpr float kMinFingerGap = 1.0e-3f;

}  // namespace

Camera* PinchZoom::Cam() const {
    return gameObject() ? gameObject()->GetComponent<Camera>() : nullptr;
}

bool PinchZoom::OverUi(Vec2 screenPoint) const {
    Engine* e = gameObject() ? gameObject()->engine() : nullptr;
    EventSystem* es = e ? EventSystem::Find(*e) : nullptr;
    return es && es->IsPointerOverUI(screenPoint);
}

void PinchZoom::Awake() {
    if (zoom > 0.0f) {
        if (Camera* cam = Cam()) cam->orthographicSize = zoom;
    } else if (Camera* cam = Cam()) {
        zoom = cam->orthographicSize;
    }
}

void PinchZoom::SetZoom(float value) {
    if (!std::isfinite(value)) return;
    zoom = value;
    if (Camera* cam = Cam()) cam->orthographicSize = zoom;
}

float PinchZoom::Limited(float from, float factor) const {
    if (!std::isfinite(factor) || factor <= 0.0f || factor == 1.0f) return from;
    float v = from * factor;
    if (factor < 1.0f) return std::max(v, std::min(minZoom, from));
    return std::min(v, std::max(maxZoom, from));
}

void PinchZoom::ZoomAt(float factor, Vec2 screenPoint) {
    Camera* cam = Cam();
    if (!cam) return;
    const float to = Limited(zoom, factor);
    if (to == zoom) return;
    std::optional<Vec3> before;
    if (zoomToPointer) before = cam->ScreenToGroundPoint(screenPoint);
    SetZoom(to);
    if (!before) return;
    if (std::optional<Vec3> after = cam->ScreenToGroundPoint(screenPoint)) {
        Vec3 shift = *before - *after;
        shift.y = 0.0f;
        transform()->SetPosition(transform()->position() + shift);
    }
}

void PinchZoom::Wheel() {
    InputSystem* in = InputSystem::Current();
    if (!in || !in->mousePresent()) return;
    const float notches = in->mouseScrollDelta().y;
    if (notches == 0.0f || !std::isfinite(notches)) return;
    const Vec2 at = in->mousePosition();
    if (OverUi(at)) return;
    const float step = Mathf::Clamp(wheelStep, 0.0f, 0.9f);
    ZoomAt(std::pow(1.0f - step, notches), at);
}

void PinchZoom::Pinch() {
    InputSystem* in = InputSystem::Current();
    if (!in) return;
    std::set<int> present;
    for (const Touch& t : in->touches()) {
        present.insert(t.fingerId);
        if (t.phase == TouchPhase::Began || !fingerOverUi_.count(t.fingerId))
            fingerOverUi_[t.fingerId] = OverUi(t.position);
    }
    std::erase_if(fingerOverUi_, [&](const auto& e) { return !present.count(e.first); });
    if (in->touchCount() < 2) return;

    const Touch a = in->touches()[0];
    const Touch b = in->touches()[1];
    if (a.phase == TouchPhase::Canceled || b.phase == TouchPhase::Canceled) return;
    if (fingerOverUi_[a.fingerId] || fingerOverUi_[b.fingerId]) return;
    const float now = (a.position - b.position).magnitude();
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    if (now < kMinFingerGap || before < kMinFingerGap) return;
    ZoomAt(before / now, (a.position + b.position) * 0.5f);
}

void PinchZoom::Update() {
    if (Camera* cam = Cam(); cam && cam->orthographicSize != zoom && zoom > 0.0f) cam->orthographicSize = zoom;
    if (wheelZooms) Wheel();
    if (pinchZooms) Pinch();
}

void PinchZoom::Describe(TypeBuilder<PinchZoom>& t) {
    t.Base<Component>()
        .Order(kOrder)
        .Field("zoom", &PinchZoom::zoom)
        .Field("minZoom", &PinchZoom::minZoom)
        .Field("maxZoom", &PinchZoom::maxZoom)
        .Field("wheelStep", &PinchZoom::wheelStep)
        .Field("wheelZooms", &PinchZoom::wheelZooms)
        .Field("pinchZooms", &PinchZoom::pinchZooms)
        .Field("zoomToPointer", &PinchZoom::zoomToPointer);
}

}  // namespace gh
