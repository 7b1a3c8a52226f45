#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace gh {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    InputSystem::Of(engine);  // its frame step must come before the pointer events
    events_ = std::make_unique<EventSystem>(*this);
    inputHook_ = engine_.AddStageHook(FrameStage::Input, [this] { events_->Process(); });
    uiHook_ = engine_.AddStageHook(FrameStage::UI, [this] { LayoutPass(); });
}

UiSystem::~UiSystem() {
    engine_.RemoveStageHook(inputHook_);
    engine_.RemoveStageHook(uiHook_);
}

UiSystem& UiSystem::Of(Engine& engine) {
    if (UiSystem* ui = engine.FindModule<UiSystem>()) return *ui;
    return engine.AddModule(std::make_unique<UiSystem>(engine));
}

UiSystem* UiSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    for (const auto& c : canvases_)
        if (c.Get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

namespace {
// Scene, then sibling indices from the root down: the order objects are met in the hierarchy.
std::vector<int> HierarchyKey(const SceneObject& o, const std::vector<Scene*>& scenes) {
    std::vector<int> key;
    for (const Transform* t = o.transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    auto it = std::find(scenes.begin(), scenes.end(), o.transform()->root()->gameObject()->scene());
    key.push_back(static_cast<int>(it - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

std::vector<Canvas*> UiSystem::Layers() const {
    return LayerList();
}

const std::vector<Canvas*>& UiSystem::LayerList() const {
    layerScratch_.clear();
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        layerScratch_.push_back(
            {c, c && c->isActiveAndEnabled(), c && c->overrideSorting, c ? c->sortingOrder : 0});
    }
    if (layersKnown_ && layersVersion_ == engine_.hierarchyVersion() && layerScratch_ == layerStates_)
        return layers_;
    layerStates_.swap(layerScratch_);
    layersVersion_ = engine_.hierarchyVersion();
    layersKnown_ = true;

    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Scene*> scenes = engine_.sceneManager().QueryScenes();
    std::vector<Entry> entries;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || !c->isLayer()) continue;
        entries.push_back({c, HierarchyKey(*c->gameObject(), scenes)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    layers_.clear();
    for (const auto& e : entries) layers_.push_back(e.canvas);
    return layers_;
}

bool UiSystem::OwnLayer(SceneObject& o, const RectTransform::Parts* parts) {
    const Canvas* c = parts ? parts->canvas : o.GetComponent<Canvas>();
    return c && (!c->enabled() || c->overrideSorting);
}

void UiSystem::ApplyWidgets(SceneObject& o, const RectTransform::Parts* parts) {
    Slider* s = parts ? parts->slider : o.GetComponent<Slider>();
    if (s && s->isActiveAndEnabled()) s->RefreshFill();
    Toggle* t = parts ? parts->toggle : o.GetComponent<Toggle>();
    if (t && t->isActiveAndEnabled()) t->RefreshGraphic();
    InputField* f = parts ? parts->inputField : o.GetComponent<InputField>();
    if (f && f->isActiveAndEnabled()) f->RefreshDisplay();
    ListLayout* l = parts ? parts->listLayout : o.GetComponent<ListLayout>();
    if (l && l->isActiveAndEnabled()) l->Apply();
}

void UiSystem::VisitObject(SceneObject& o, CanvasGroup::State group, const Canvas& layer, bool layerRoot,
                           const Rect& parentRect, bool applyLayouts,
                           const std::function<void(const Visit&)>& fn) const {
    if (!o.IsAlive() || !o.activeInHierarchy()) return;
    // UI objects keep their parts on their RectTransform; anything else is looked up here.
    auto* rt = o.GetComponent<RectTransform>();
    const RectTransform::Parts* parts = rt ? &rt->parts() : nullptr;
    if (!layerRoot && OwnLayer(o, parts)) return;
    if (!parts || parts->canvasGroup) group = CanvasGroup::Apply(o, group);
    // A root canvas has just been placed over the screen by Walk.
    if (rt && !(layerRoot && layer.isRootCanvas())) rt->SyncWithin(parentRect);
    if (applyLayouts) ApplyWidgets(o, parts);
    fn(Visit{o, group, layer});
    Transform* t = o.transform();
    if (t->childCount() == 0) return;
    Rect own = rt ? rt->RectWithin(parentRect) : parentRect;
    for (int i = 0; i < t->childCount(); ++i)
        VisitObject(*t->GetChild(i)->gameObject(), group, layer, false, own, applyLayouts, fn);
}

void UiSystem::Walk(bool applyLayouts, const std::function<void(const Visit&)>& fn) const {
    for (Canvas* c : LayerList()) {
        if (c->isRootCanvas()) c->UpdateRootPose();
        Transform* parent = c->transform()->parent();
        CanvasGroup::State group =
            parent ? CanvasGroup::StateOf(*parent->gameObject()) : CanvasGroup::State{};
        auto* rt = c->GetComponent<RectTransform>();
        Rect parentRect = rt ? rt->ParentRect() : Rect{};
        VisitObject(*c->gameObject(), group, *c, true, parentRect, applyLayouts, fn);
    }
}

void UiSystem::LayoutObject(SceneObject& o, const Canvas& layer, bool layerRoot, const Rect& parentRect) const {
    if (!o.IsAlive() || !o.activeInHierarchy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    const RectTransform::Parts* parts = rt ? &rt->parts() : nullptr;
    if (!layerRoot && OwnLayer(o, parts)) return;
    if (rt && !(layerRoot && layer.isRootCanvas())) rt->SyncWithin(parentRect);
    ApplyWidgets(o, parts);
    Transform* tr = o.transform();
    const int n = tr->childCount();
    if (n == 0) return;
    Rect own = rt ? rt->RectWithin(parentRect) : parentRect;
    for (int i = 0; i < tr->childCount(); ++i) LayoutObject(*tr->GetChild(i)->gameObject(), layer, false, own);
}

void UiSystem::LayoutPass() {
    for (Canvas* c : LayerList()) {
        if (c->isRootCanvas()) c->UpdateRootPose();
        auto* rt = c->GetComponent<RectTransform>();
        LayoutObject(*c->gameObject(), *c, true, rt ? rt->ParentRect() : Rect{});
    }
    drawListStale_ = true;
}

const std::vector<UiDrawItem>& UiSystem::drawList() const {
    if (drawListStale_) {
        drawListStale_ = false;
        drawList_.clear();
        Walk(false, [this](const Visit& v) { AddDrawItems(v); });
    }
    return drawList_;
}

void UiSystem::AddDrawItems(const Visit& v) const {
    auto* rt = v.object.GetComponent<RectTransform>();
    if (!rt) return;
    InputField* focused = events_->focusedInputField();
    for (Graphic* g : v.object.GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        UiDrawItem item;
        item.graphic = g;
        item.name = v.object.name;
        auto corners = rt->GetWorldCorners();
        for (std::size_t i = 0; i < 4; ++i) item.corners[i] = corners[i].xy();
        item.bounds = rt->screenRect();
        item.color = g->color;
        item.color.a *= v.group.alpha;
        item.scale = std::fabs(rt->transform()->lossyScale().x);
        item.sortingOrder = v.layer.sortingOrder;
        if (auto* img = dynamic_cast<Image*>(g)) {
            item.kind = UiDrawKind::Image;
            item.sprite = img->sprite;
            item.imageType = img->type;
            item.fillMethod = img->fillMethod;
            item.fillOrigin = img->fillOrigin;
            item.fillAmount = std::fmin(std::fmax(img->fillAmount, 0.0f), 1.0f);
            item.fillClockwise = img->fillClockwise;
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            item.kind = UiDrawKind::Text;
            item.runs = text->runs();
            for (auto& run : item.runs) {
                if (run.colored)
                    run.color.a *= item.color.a;
                else
                    run.color = item.color;
            }
            item.fontSize = text->fontSize;
            item.characterSpacing = text->characterSpacing;
            item.alignment = text->alignment;
            item.wrap = text->wrap;
            item.caret = focused && focused->textComponent.Get() == text;
        } else {
            continue;
        }
        drawList_.push_back(std::move(item));
    }
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 p) const {
    std::vector<Graphic*> hits;
    Walk(false, [&](const Visit& v) {
        if (!v.group.blocksRaycasts) return;
        for (Graphic* g : v.object.GetComponents<Graphic>()) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            auto* rt = g->rectTransform();
            if (rt && rt->ContainsScreenPoint(p)) hits.push_back(g);
        }
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* UiSystem::Raycast(Vec2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace gh
