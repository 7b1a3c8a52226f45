#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace gh {

namespace {
constexpr float kTiny = 1.0e-6f;

void SyncAncestors(const Transform* t) {
    for (const Transform* p = t; p; p = p->parent())
        if (auto* r = p->gameObject()->GetComponent<RectTransform>()) r->Sync();
}
}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

const RectTransform::Parts& RectTransform::parts() const {
    static const Parts kNone;
    const SceneObject* o = gameObject();
    if (!o) return kNone;
    if (parts_.stamp != o->componentsStamp()) {
        Parts p;
        p.stamp = o->componentsStamp();
        p.canvas = o->GetComponent<Canvas>();
        p.slider = o->GetComponent<Slider>();
        p.toggle = o->GetComponent<Toggle>();
        p.inputField = o->GetComponent<InputField>();
        p.listLayout = o->GetComponent<ListLayout>();
        p.canvasGroup = o->GetComponent<CanvasGroup>() != nullptr;
        parts_ = p;
    }
    return parts_;
}

Rect RectTransform::ParentRect() const {
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* r = p->gameObject()->GetComponent<RectTransform>()) return r->rect();
    return Rect{};
}

Rect RectTransform::rect() const {
    if (const Canvas* c = parts().canvas; c && c->isRootCanvas()) return RectWithin(Rect{});
    return RectWithin(ParentRect());
}

Rect RectTransform::RectWithin(const Rect& pr) const {
    Vec2 size;
    if (const Canvas* c = parts().canvas; c && c->isRootCanvas())
        size = c->canvasSize();
    else
        size = Vec2::Scale(pr.size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 a = anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot);
    return pr.position() + Vec2::Scale(pr.size(), a);
}

void RectTransform::Sync() const {
    if (Canvas* c = parts().canvas; c && c->isRootCanvas()) {
        c->UpdateRootPose();
        return;
    }
    SyncWithin(ParentRect());
}

void RectTransform::SyncWithin(const Rect& pr) const {
    if (Canvas* c = parts().canvas; c && c->isRootCanvas()) {
        c->UpdateRootPose();
        return;
    }
    Transform* t = transform();
    Vec2 local = t->localPosition.xy();
    Vec2 a = anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot);
    Vec2 ref = pr.position() + Vec2::Scale(pr.size(), a);
    if (synced_ && local != lastLocal_) anchoredPosition_ = local - ref;  // moved through the Transform
    Vec2 want = ref + anchoredPosition_;
    if (local != want) {
        t->localPosition.x = want.x;
        t->localPosition.y = want.y;
    }
    lastLocal_ = want;
    synced_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    synced_ = false;  // the anchored position wins over the Transform
    Sync();
}

Vec3 RectTransform::anchoredPosition3D() const {
    Vec2 p = anchoredPosition();
    return {p.x, p.y, transform()->localPosition.z};
}

void RectTransform::SetAnchoredPosition3D(const Vec3& position) {
    transform()->localPosition.z = position.z;
    SetAnchoredPosition(position.xy());
}

void RectTransform::SetSizeWithCurrentAnchors(bool vertical, float size) {
    Rect pr = ParentRect();
    if (vertical)
        sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
    else
        sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    SyncAncestors(transform());
    Rect r = rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
            t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::screenRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y);
        y1 = std::fmax(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    SyncAncestors(transform());
    const Transform* t = transform();
    Vec3 scale = t->lossyScale();
    if (std::fabs(scale.x) < kTiny || std::fabs(scale.y) < kTiny) return false;
    // The element's plane, met by the line through the screen point along z.
    Vec3 origin = t->position();
    Vec3 normal = t->rotation() * Vec3::forward();
    if (std::fabs(normal.z) < kTiny) return false;
    float z = origin.z - (normal.x * (screen.x - origin.x) + normal.y * (screen.y - origin.y)) / normal.z;
    local = t->InverseTransformPoint({screen.x, screen.y, z}).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

}  // namespace gh
