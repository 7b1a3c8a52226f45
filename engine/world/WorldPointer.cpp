#include "engine/world/WorldPointer.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"
#include "engine/world/WorldState.h"

namespace gh {

namespace {

WorldState* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &WorldState::Of(*e) : nullptr;
}

template <class H>
std::vector<H*> HandlersOn(SceneObject& o) {
    std::vector<H*> out;
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) out.push_back(h);
    }
    return out;
}

// The hit object or its nearest parent with an active handler of kind H.
template <class H>
SceneObject* HandlerObject(SceneObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
        SceneObject* o = t->gameObject();
        if (!o->activeInHierarchy()) continue;
        if (!HandlersOn<H>(*o).empty()) return o;
    }
    return nullptr;
}

// Calls every handler of kind H on `target`; handlers destroyed by an earlier one are skipped.
template <class H, class Call>
void Deliver(SceneObject* target, Call call) {
    if (!target) return;
    std::vector<Ref<Component>> handlers;
    for (H* h : HandlersOn<H>(*target)) handlers.emplace_back(dynamic_cast<Component*>(h));
    for (const Ref<Component>& r : handlers) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
}

}  // namespace

std::optional<RaycastHit> WorldPointerRaycast(Vec2 screenPoint) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(screenPoint), hit, cam->farClipPlane)) return std::nullopt;
    return hit;
}

bool WorldPointerDown(int pointerId, Vec2 screenPoint) {
    WorldState* state = State();
    if (!state) return false;
    auto& presses = state->pointerPresses;
    presses.erase(pointerId);
    std::optional<RaycastHit> hit = WorldPointerRaycast(screenPoint);
    if (!hit) return false;

    WorldPointerEvent event;
    event.pointerId = pointerId;
    event.position = event.pressPosition = screenPoint;
    event.hit = *hit;
    SceneObject* hitObject = hit->gameObject();
    // The press belongs to the object that takes the down, else to the one that would take
    // the click.
    SceneObject* target = HandlerObject<IWorldPointerDownHandler>(hitObject);
    if (!target) target = HandlerObject<IWorldPointerClickHandler>(hitObject);
    presses[pointerId] = {Ref<SceneObject>(target), screenPoint};
    Deliver<IWorldPointerDownHandler>(target, [&](IWorldPointerDownHandler& h) { h.OnPointerDown(event); });
    return true;
}

bool WorldPointerUp(int pointerId, Vec2 screenPoint, bool allowClick) {
    WorldState* state = State();
    if (!state) return false;
    auto& presses = state->pointerPresses;
    auto it = presses.find(pointerId);
    if (it == presses.end()) return false;
    WorldState::PointerPress press = it->second;
    presses.erase(it);

    WorldPointerEvent event;
    event.pointerId = pointerId;
    event.position = screenPoint;
    event.pressPosition = press.pressPosition;
    if (std::optional<RaycastHit> hit = WorldPointerRaycast(screenPoint)) event.hit = *hit;

    SceneObject* target = press.target.Get();
    if (!target) return true;  // nothing took the press, or it is gone
    Deliver<IWorldPointerUpHandler>(target, [&](IWorldPointerUpHandler& h) { h.OnPointerUp(event); });
    if (allowClick && target->IsAlive() && event.hit.collider &&
        HandlerObject<IWorldPointerClickHandler>(event.hit.gameObject()) == target)
        Deliver<IWorldPointerClickHandler>(target,
                                           [&](IWorldPointerClickHandler& h) { h.OnPointerClick(event); });
    return true;
}

void WorldPointerCancel(int pointerId) {
    if (WorldState* state = State()) state->pointerPresses.erase(pointerId);
}

}  // namespace gh
