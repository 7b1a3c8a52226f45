#pragma once
// Canvas: a screen-space root of UI elements. A root canvas covers the screen: its rectangle
// is the screen size divided by the scale factor, which follows the reference resolution
// (matching width, height or a blend of the two), and its Transform is placed so that UI
// world space is screen pixels. Canvases draw and take pointer hits in sort order (higher on
// top; ties go by scene and hierarchy order, later on top). A canvas under another canvas is
// part of it unless overrideSorting gives it its own place in that order.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class Canvas final : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0: scale by width, 1: by height
    bool scaleWithScreenSize = true;  // false: one canvas unit is one pixel
    int sortingOrder = 0;
    bool overrideSorting = false;
    // The camera that draws the canvas (the UI camera), set at run time; layout and hit
    // testing do not depend on it.
    Ref<Component> worldCamera;

    bool isRootCanvas() const;  // no canvas above it
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit (of the root canvas).
    float scaleFactor() const;
    // The root canvas's rectangle size: the screen size over the scale factor.
    Vec2 canvasSize() const;
    // Root canvases: places the Transform and the rectangle over the screen.
    void UpdateRootPose();
    bool isLayer() const { return isRootCanvas() || overrideSorting; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Canvas>& b);

private:
    // The last scale worked out, and what it was worked out from.
    mutable float cachedScale_ = 1.0f;
    mutable Vec2 cachedScreen_{-1.0f, -1.0f};
    mutable Vec2 cachedReference_;
    mutable float cachedMatch_ = 0.0f;
};

}  // namespace gh
