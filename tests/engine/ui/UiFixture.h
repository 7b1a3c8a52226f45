#pragma once
// A fresh engine with the UI types, a 1080 x 1920 screen (one canvas unit per pixel at the
// default reference resolution) and helpers to build canvases and to tap with the mouse.

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Ui.h"
#include "tests/support/EngineFixture.h"

namespace gh::test {

// Writes every pointer event it receives into a shared log as "<object>:<event>".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(name() + ":" + what);
    }
};

class UiFixture : public EngineFixture {
protected:
    UiFixture() { RegisterUiTypes(registry); }

    InputSystem& input = InputSystem::Of(engine);
    UiSystem& ui = UiSystem::Of(engine);
    EventSystem& events = EventSystem::Of(engine);

    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr) {
        auto* o = SceneObject::Create(name, parent);
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // A centred-anchor element at `pos` from its parent's centre.
    template <class G = Image>
    static G* MakeElement(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
        auto* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return o->AddComponent<G>();
    }
    static RectTransform* MakeRect(const std::string& name, Transform* parent) {
        auto* o = SceneObject::Create(name, parent);
        return o->AddComponent<RectTransform>();
    }

    // Screen point of a canvas-centre offset (the canvas covers the 1080 x 1920 screen).
    static Vec2 At(float x, float y) { return {540.0f + x, 960.0f + y}; }

    void Press(Vec2 p, int button = 0) {
        input.MoveMouse(p);
        input.PressMouseButton(button);
        Step();
    }
    void MoveTo(Vec2 p) {
        input.MoveMouse(p);
        Step();
    }
    void Release(Vec2 p, int button = 0) {
        input.MoveMouse(p);
        input.ReleaseMouseButton(button);
        Step();
    }
    void Tap(Vec2 p, int button = 0) {
        Press(p, button);
        Release(p, button);
    }

    std::vector<std::string> log;
    template <class T = PointerRecorder>
    T* Record(SceneObject* o) {
        auto* r = o->AddComponent<T>();
        r->log = &log;
        return r;
    }
};

}  // namespace gh::test
