#include "engine/ui/EventSystem.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace gh {

namespace {

template <class H>
std::vector<std::pair<Ref<Component>, H*>> HandlersOn(SceneObject& o) {
    std::vector<std::pair<Ref<Component>, H*>> out;
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (!c || !c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) out.emplace_back(Ref<Component>(c), h);
    }
    return out;
}

// Runs the handlers of one object; false when it has none.
template <class H, class F>
bool Execute(SceneObject* o, F&& call) {
    if (!o || !o->IsAlive()) return false;
    auto handlers = HandlersOn<H>(*o);
    for (auto& [ref, h] : handlers)
        if (ref) call(*h);
    return !handlers.empty();
}

// The first object from `start` up through its parents that has a handler of this kind.
template <class H>
SceneObject* FindHandler(SceneObject* start) {
    for (Transform* t = start && start->IsAlive() ? start->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(*t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// Runs the handlers of the first object that has one; returns that object.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* start, F&& call) {
    SceneObject* target = FindHandler<H>(start);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace

EventSystem::EventSystem(UiSystem& ui) : ui_(ui) {}

EventSystem& EventSystem::Of(Engine& engine) {
    return UiSystem::Of(engine).events();
}

EventSystem* EventSystem::Find(Engine& engine) {
    UiSystem* ui = engine.FindModule<UiSystem>();
    return ui ? &ui->events() : nullptr;
}

EventSystem& EventSystem::Current() {
    return Of(Engine::Current());
}

SceneObject* EventSystem::RaycastUI(Vec2 p) const {
    Graphic* g = ui_.Raycast(p);
    return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 p) const {
    return ui_.Raycast(p) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const InputSystem* in = ui_.engine().FindModule<InputSystem>();
    if (!in) return false;
    if (pointerId < 0) {
        if (pointerId < kMouseMiddlePointerId || !in->mousePresent()) return false;
        return IsPointerOverUI(in->mousePosition());
    }
    for (const Touch& t : in->touches())
        if (t.fingerId == pointerId) return IsPointerOverUI(t.position);
    return false;
}

InputField* EventSystem::focusedInputField() const {
    return focused_.Get();
}

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    focused_ = field;
    if (old) old->onEndEdit.Invoke(old->text());
}

EventSystem::Hit EventSystem::Raycast(Vec2 p) const {
    if (Graphic* g = ui_.Raycast(p)) return {g->gameObject(), true, Vec3(p, 0.0f)};
    if (worldRaycaster_) {
        WorldPointerHit w;
        if (worldRaycaster_(p, w) && w.object && w.object->IsAlive()) return {w.object, false, w.point};
    }
    return {};
}

void EventSystem::Process() {
    InputSystem& in = InputSystem::Of(ui_.engine());
    bool touchMode = in.touchCount() > 0;
    for (const auto& [id, p] : pointers_)
        if (id >= 0 && p.down) touchMode = true;

    if (touchMode) {
        std::set<int> seen;
        for (const Touch& t : in.touches()) {
            seen.insert(t.fingerId);
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            Step(pointers_[t.fingerId], t.fingerId, PointerButton::Left, t.position,
                 t.phase == TouchPhase::Began, ended, t.phase == TouchPhase::Canceled);
        }
        // A finger that vanished without an end: its press is cancelled.
        for (auto& [id, p] : pointers_)
            if (id >= 0 && p.down && !seen.count(id))
                Step(p, id, PointerButton::Left, p.data.position, false, true, true);
        std::erase_if(pointers_, [](const auto& entry) { return entry.first >= 0 && !entry.second.down; });
    } else if (in.mousePresent()) {
        for (int b = 0; b < kMouseButtonCount; ++b) {
            int id = -1 - b;
            bool pressed = in.GetMouseButtonDown(b);
            bool released = in.GetMouseButtonUp(b);
            Step(pointers_[id], id, static_cast<PointerButton>(b), in.mousePosition(), pressed, released,
                 false);
        }
    }

    if (InputField* f = focused_.Get()) {
        if (f->IsInteractable())
            f->ProcessTyping(in);
        else
            SetFocus(nullptr);
    }
}

void EventSystem::Step(Pointer& p, int id, PointerButton button, Vec2 position, bool pressed, bool released,
                       bool canceled) {
    PointerEventData& d = p.data;
    d.pointerId = id;
    d.button = button;
    d.delta = p.down ? position - d.position : Vec2::zero();
    d.position = position;
    if (!pressed && !p.down) return;
    Hit hit = Raycast(position);
    if (pressed && !p.down) Press(p, hit);
    if (!p.down) return;
    if (!d.dragging) {
        float moved = (d.position - d.pressPosition).sqrMagnitude();
        float threshold = static_cast<float>(pixelDragThreshold);
        if (moved > 0.0f && moved >= threshold * threshold) {
            d.dragging = true;
            d.eligibleForClick = false;
        }
    }
    Hover(p, hit);
    if (released) Release(p, hit, canceled);
}

void EventSystem::Press(Pointer& p, const Hit& hit) {
    PointerEventData& d = p.data;
    p.down = true;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    d.pointerEnter = hit.object;
    d.rawPointerPress = hit.object;
    d.overUI = hit.ui;
    d.worldPosition = hit.point;

    if (d.button == PointerButton::Left) {
        InputField* field = hit.object ? hit.object->GetComponentInParent<InputField>() : nullptr;
        if (field && !field->IsInteractable()) field = nullptr;
        SetFocus(field);
    }

    SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit.object, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit.object);
    d.pointerPress = pressed;
}

void EventSystem::SendExit(PointerEventData& d, SceneObject* from, SceneObject* towards) {
    std::set<const SceneObject*> keep;
    for (Transform* t = towards && towards->IsAlive() ? towards->transform() : nullptr; t; t = t->parent())
        keep.insert(t->gameObject());
    std::vector<Ref<SceneObject>> leaving;
    for (Transform* t = from && from->IsAlive() ? from->transform() : nullptr; t; t = t->parent()) {
        if (keep.count(t->gameObject())) break;
        leaving.emplace_back(t->gameObject());
    }
    for (auto& o : leaving)
        Execute<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
}

void EventSystem::Hover(Pointer& p, const Hit& hit) {
    PointerEventData& d = p.data;
    d.overUI = hit.ui;
    d.worldPosition = hit.point;
    SceneObject* old = d.pointerEnter.Get();
    if (old == hit.object) return;
    d.pointerEnter = hit.object;
    if (old) SendExit(d, old, hit.object);
}

void EventSystem::Release(Pointer& p, const Hit& hit, bool canceled) {
    PointerEventData& d = p.data;
    SceneObject* press = d.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    press = d.pointerPress.Get();
    if (!canceled && press && d.eligibleForClick && press == FindHandler<IPointerClickHandler>(hit.object))
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (SceneObject* enter = d.pointerEnter.Get()) SendExit(d, enter, nullptr);
    p.down = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerEnter.Reset();
    d.eligibleForClick = false;
    d.dragging = false;
}

}  // namespace gh
