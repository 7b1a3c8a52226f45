#include "engine/ui/ListLayout.h"

#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace gh {

std::span<const EnumEntry<ListLayoutKind>> DescribeEnum(ListLayoutKind*) {
    static constexpr EnumEntry<ListLayoutKind> kEntries[] = {GH_ENUM_ENTRY(ListLayoutKind, Vertical),
                                                             GH_ENUM_ENTRY(ListLayoutKind, Grid)};
    return kEntries;
}

void ListLayout::Describe(TypeBuilder<ListLayout>& b) {
    b.Field("kind", &ListLayout::kind)
        .Field("paddingLeft", &ListLayout::paddingLeft)
        .Field("paddingRight", &ListLayout::paddingRight)
        .Field("paddingTop", &ListLayout::paddingTop)
        .Field("paddingBottom", &ListLayout::paddingBottom)
        .Field("spacing", &ListLayout::spacing)
        .Field("expandChildWidth", &ListLayout::expandChildWidth)
        .Field("cellSize", &ListLayout::cellSize)
        .Field("columns", &ListLayout::columns);
}

void ListLayout::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

namespace {
// Puts a child's rectangle at (left, top) from its parent's top-left corner with this size.
void Place(RectTransform& child, float left, float top, float width, float height) {
    child.anchorMin = child.anchorMax = Vec2{0.0f, 1.0f};
    child.sizeDelta = {width, height};
    child.SetAnchoredPosition({left + width * child.pivot.x, -(top + height * (1.0f - child.pivot.y))});
}
}  // namespace

void ListLayout::Apply() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    Transform* t = transform();
    // The rows are the active children with a rectangle, in sibling order.
    auto forEachItem = [t](auto&& place) {
        std::size_t i = 0;
        for (int c = 0; c < t->childCount(); ++c) {
            SceneObject* child = t->GetChild(c)->gameObject();
            if (!child->activeSelf()) continue;
            if (auto* r = child->GetComponent<RectTransform>()) place(*r, i++);
        }
        return i;
    };
    float innerWidth = own->rect().width - paddingLeft - paddingRight;
    float y = paddingTop;
    if (kind == ListLayoutKind::Vertical) {
        forEachItem([&](RectTransform& r, std::size_t i) {
            float h = r.rect().height;
            float w = expandChildWidth ? innerWidth : r.rect().width;
            if (i > 0) y += spacing.y;
            Place(r, paddingLeft, y, w, h);
            y += h;
        });
    } else {
        int cols = columns;
        if (cols <= 0) {
            float step = cellSize.x + spacing.x;
            cols = step > 0.0f ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : 1;
            if (cols < 1) cols = 1;
        }
        int rows = 0;
        forEachItem([&](RectTransform& r, std::size_t i) {
            int col = static_cast<int>(i) % cols;
            int row = static_cast<int>(i) / cols;
            Place(r, paddingLeft + static_cast<float>(col) * (cellSize.x + spacing.x),
                  paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
            rows = row + 1;
        });
        y = paddingTop +
            (rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y
                      : 0.0f);
    }
    contentHeight_ = y + paddingBottom;
}

}  // namespace gh
