#pragma once
// Graphic: the base of what a canvas draws (Image, Text): a colour (tint) and whether the
// element takes pointer hits. Adding one gives its object a RectTransform when it has none.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas at or above the object

    void Awake() override;

    static void Describe(TypeBuilder<Graphic>& b);

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace gh
