#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace gh {

void Canvas::Describe(TypeBuilder<Canvas>& b) {
    b.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    Vec2 screen = Screen::size();
    if (screen == cachedScreen_ && referenceResolution == cachedReference_ && matchWidthOrHeight == cachedMatch_)
        return cachedScale_;
    float m = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    cachedScale_ = std::exp2(lw + (lh - lw) * m);
    cachedScreen_ = screen;
    cachedReference_ = referenceResolution;
    cachedMatch_ = matchWidthOrHeight;
    return cachedScale_;
}

Vec2 Canvas::canvasSize() const {
    return Screen::size() / scaleFactor();
}

void Canvas::UpdateRootPose() {
    if (!isRootCanvas()) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    float s = scaleFactor();
    Vec2 screen = Screen::size();
    Transform* t = transform();
    t->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    t->SetRotation(Quat::identity());
    Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vec3::one();
    auto div = [](float a, float b) { return std::fabs(b) > 1.0e-12f ? a / b : a; };
    t->localScale = {div(s, parentScale.x), div(s, parentScale.y), div(s, parentScale.z)};
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2{0.5f, 0.5f};
    rt->sizeDelta = canvasSize();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    UiSystem::Of(*gameObject()->engine()).AddCanvas(this);
    UpdateRootPose();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = gameObject()->engine()->FindModule<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace gh
