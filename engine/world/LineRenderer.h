#pragma once
// LineRenderer: a polyline through world points with a width and a colour (state only; the
// window front end may draw it).

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class LineRenderer : public Component {
public:
    float width = 0.2f;
    Color color = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(n > 0 ? static_cast<std::size_t>(n) : 0u); }
    void SetPosition(int i, const Vec3& p) {
        if (i >= 0 && i < positionCount()) positions_[static_cast<std::size_t>(i)] = p;
    }
    Vec3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? positions_[static_cast<std::size_t>(i)] : Vec3(); }
    const std::vector<Vec3>& positions() const { return positions_; }

    static void Describe(TypeBuilder<LineRenderer>& t) {
        t.Base<Component>().Field("width", &LineRenderer::width).Field("color", &LineRenderer::color);
    }

private:
    std::vector<Vec3> positions_;
};

}  // namespace gh
