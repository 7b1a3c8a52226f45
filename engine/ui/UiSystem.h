#pragma once
// UiSystem: the engine's UI state. It knows the enabled canvases, runs the UI pass at
// FrameStage::UI (root canvases placed over the screen, list layouts applied, rectangles
// brought in line, the draw list rebuilt), hit-tests UI elements, and owns the EventSystem.
// Made by the first canvas that is enabled, or by Of.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawItem.h"

namespace gh {

class UiSystem final : public EngineModule {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& Of(Engine& engine);
    static UiSystem* Current();

    Engine& engine() const { return engine_; }
    EventSystem& events() { return *events_; }

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // The canvases that draw on their own (roots and those with overrideSorting), bottom first.
    std::vector<Canvas*> Layers() const;

    // The UI pass; the engine runs it at FrameStage::UI. It places the elements; the draw list
    // is made only when someone reads it (a window about to draw), never in a headless run.
    void LayoutPass();
    // What the last UI pass draws, bottom first (made on the first read after the pass).
    const std::vector<UiDrawItem>& drawList() const;

    // Graphics under a screen point that take hits, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPosition) const;
    Graphic* Raycast(Vec2 screenPosition) const;

    // Every active UI object in draw order, with the canvas-group state it is under.
    struct Visit {
        SceneObject& object;
        const CanvasGroup::State& group;
        const Canvas& layer;
    };
    void Walk(bool applyLayouts, const std::function<void(const Visit&)>& fn) const;

private:
    void VisitObject(SceneObject& o, CanvasGroup::State group, const Canvas& layer, bool layerRoot,
                     const Rect& parentRect, bool applyLayouts,
                     const std::function<void(const Visit&)>& fn) const;
    // The UI pass's own walk: the same objects in the same order as Walk with layouts applied,
    // without the canvas-group states and the visit calls that nothing reads there.
    void LayoutObject(SceneObject& o, const Canvas& layer, bool layerRoot, const Rect& parentRect) const;
    // A nested canvas that is switched off or sorts on its own is not part of its parent's layer.
    static bool OwnLayer(SceneObject& o, const RectTransform::Parts* parts);
    // Brings the object's widgets in line with their values and lays out its list.
    static void ApplyWidgets(SceneObject& o, const RectTransform::Parts* parts);
    void AddDrawItems(const Visit& v) const;
    // Layers() without a copy; found again only when the hierarchy or a canvas changes.
    const std::vector<Canvas*>& LayerList() const;

    struct LayerState {
        Canvas* canvas;
        bool active;
        bool overrideSorting;
        int sortingOrder;
        bool operator==(const LayerState&) const = default;
    };

    Engine& engine_;
    std::unique_ptr<EventSystem> events_;
    std::vector<Ref<Canvas>> canvases_;
    mutable std::vector<UiDrawItem> drawList_;
    mutable bool drawListStale_ = true;
    mutable std::vector<Canvas*> layers_;
    mutable std::vector<LayerState> layerStates_, layerScratch_;
    mutable std::uint64_t layersVersion_ = 0;
    mutable bool layersKnown_ = false;
    StageHookId inputHook_ = 0;
    StageHookId uiHook_ = 0;
};

}  // namespace gh
