#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle. Anchors (0..1
// of the parent's rectangle), pivot (0..1 of its own), anchored position (pivot from the
// anchor point) and size delta (size beyond the anchors' span) give the element's rectangle;
// the object's Transform carries the result as its local position, so moving either the
// anchored position or the Transform moves the element, and scale and rotation apply as for
// any object. UI space: a screen-space canvas places its root so that world x and y are
// screen pixels (origin bottom left), so an element's world position is its screen position.
// An object without a RectTransform inside a canvas passes its parent's rectangle on.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Maths.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class Canvas;
class InputField;
class ListLayout;
class Slider;
class Toggle;

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec3 anchoredPosition3D() const;  // z is the Transform's local z
    void SetAnchoredPosition3D(const Vec3& position);

    // The rectangle in the element's own space (the pivot at the origin).
    Rect rect() const;
    // Sets sizeDelta so that the rectangle has this width or height with the current anchors.
    void SetSizeWithCurrentAnchors(bool vertical, float size);

    // Corners in world (UI: screen) space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // Screen-space bounding box of the corners.
    Rect screenRect() const;
    // The point of the element's plane under a screen point, in its own space; false when
    // the element is seen edge-on or has no area.
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const;
    // Min edges inclusive, max edges exclusive.
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    static Vec2 WorldToScreenPoint(const Vec3& uiWorldPosition) { return uiWorldPosition.xy(); }
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& local) {
        return rect.ScreenPointToLocalPoint(screenPoint, local);
    }

    // Brings the Transform's local position in line with the anchored position (the UI pass
    // and every query do this; a move made through the Transform is taken over first). A root
    // canvas's rectangle places itself over the screen instead.
    void Sync() const;

    static void Describe(TypeBuilder<RectTransform>& b);

private:
    friend class UiSystem;
    // The UI pass walks down from the canvas and hands each element its parent's rectangle.
    Rect RectWithin(const Rect& parentRect) const;
    void SyncWithin(const Rect& parentRect) const;
    Rect ParentRect() const;
    Vec2 AnchorReference() const;  // the anchor point in the parent's space, pivot applied

    // The UI parts on this object, found again only when its components change.
    struct Parts {
        std::uint64_t stamp = 0;  // the object's components stamp they were found at
        Canvas* canvas = nullptr;
        Slider* slider = nullptr;
        Toggle* toggle = nullptr;
        InputField* inputField = nullptr;
        ListLayout* listLayout = nullptr;
        bool canvasGroup = false;
    };
    const Parts& parts() const;

    mutable Parts parts_;
    mutable Vec2 anchoredPosition_;
    mutable Vec2 lastLocal_;
    mutable bool synced_ = false;
};

}  // namespace gh
