#pragma once
// ListLayout: places the active children of its object (cloned rows, cards) one under the
// other (Vertical) or in a grid of equal cells filled left to right, then top to bottom (Grid),
// starting at the top-left corner inside the padding. Vertical rows keep their height and
// take the inner width when expandChildWidth is set; grid cells take cellSize. Runs in the UI
// pass of every frame, or at once through Apply.

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

enum class ListLayoutKind { Vertical, Grid };
std::span<const EnumEntry<ListLayoutKind>> DescribeEnum(ListLayoutKind*);

class ListLayout final : public Component {
public:
    ListLayoutKind kind = ListLayoutKind::Vertical;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    Vec2 spacing;                   // x between grid columns, y between rows
    bool expandChildWidth = true;   // Vertical
    Vec2 cellSize{100.0f, 100.0f};  // Grid
    int columns = 0;                // Grid: 0 = as many as fit the inner width

    // Places the children now.
    void Apply();
    // Height of the placed content with the padding.
    float contentHeight() const { return contentHeight_; }

    void Awake() override;

    static void Describe(TypeBuilder<ListLayout>& b);

private:
    float contentHeight_ = 0.0f;
};

}  // namespace gh
