#include "app/WorldPointerBridge.h"

#include <set>

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPointer.h"

namespace gearhaven {

WorldPointerBridge& WorldPointerBridge::Install(gh::Engine& engine) {
    if (auto* b = engine.FindModule<WorldPointerBridge>()) return *b;
    gh::UiSystem::Of(engine);
    return engine.AddModule(std::make_unique<WorldPointerBridge>(engine));
}

WorldPointerBridge::WorldPointerBridge(gh::Engine& engine) : engine_(engine) {
    gh::EventSystem::Of(engine).SetWorldRaycaster([](gh::Vec2 p, gh::WorldPointerHit& hit) {
        std::optional<gh::RaycastHit> h = gh::WorldPointerRaycast(p);
        if (!h || !h->gameObject()) return false;
        hit.object = h->gameObject();
        hit.point = h->point;
        hit.distance = h->distance;
        return true;
    });
    hook_ = engine_.AddStageHook(gh::FrameStage::Input, [this] { Process(); });
}

WorldPointerBridge::~WorldPointerBridge() {
    engine_.RemoveStageHook(hook_);
    if (gh::EventSystem* es = gh::EventSystem::Find(engine_)) es->SetWorldRaycaster({});
}

void WorldPointerBridge::Down(int id, gh::Vec2 p) {
    presses_.erase(id);
    if (gh::EventSystem::Of(engine_).IsPointerOverUI(p)) return;
    gh::WorldPointerDown(id, p);
    presses_[id] = {p, false};
}

void WorldPointerBridge::Held(int id, gh::Vec2 p) {
    auto it = presses_.find(id);
    if (it == presses_.end() || it->second.dragged) return;
    float threshold = static_cast<float>(gh::EventSystem::Of(engine_).pixelDragThreshold);
    float moved = (p - it->second.at).sqrMagnitude();
    if (moved > 0.0f && moved >= threshold * threshold) it->second.dragged = true;
}

void WorldPointerBridge::Up(int id, gh::Vec2 p, bool canceled) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    Held(id, p);
    bool click = !it->second.dragged;
    presses_.erase(it);
    if (canceled)
        gh::WorldPointerCancel(id);
    else
        gh::WorldPointerUp(id, p, click);
}

void WorldPointerBridge::Process() {
    gh::InputSystem& in = gh::InputSystem::Of(engine_);
    bool touchMode = in.touchCount() > 0;
    for (const auto& [id, press] : presses_)
        if (id >= 0) touchMode = true;
    if (touchMode) {
        std::set<int> seen;
        for (const gh::Touch& t : in.touches()) {
            seen.insert(t.fingerId);
            switch (t.phase) {
                case gh::TouchPhase::Began:
                    Down(t.fingerId, t.position);
                    break;
                case gh::TouchPhase::Moved:
                case gh::TouchPhase::Stationary:
                    Held(t.fingerId, t.position);
                    break;
                case gh::TouchPhase::Ended:
                    Up(t.fingerId, t.position, false);
                    break;
                case gh::TouchPhase::Canceled:
                    Up(t.fingerId, t.position, true);
                    break;
            }
        }
        // A finger that vanished without an end: its press is cancelled.
        std::vector<int> gone;
        for (const auto& [id, press] : presses_)
            if (id >= 0 && !seen.count(id)) gone.push_back(id);
        for (int id : gone) Up(id, presses_[id].at, true);
    } else if (in.mousePresent()) {
        const gh::Vec2 p = in.mousePosition();
        for (int b = 0; b < gh::kMouseButtonCount; ++b) {
            const int id = -1 - b;
            if (in.GetMouseButtonDown(b)) Down(id, p);
            if (in.GetMouseButton(b)) Held(id, p);
            if (in.GetMouseButtonUp(b)) Up(id, p, false);
        }
    }
}

}  // namespace gearhaven
