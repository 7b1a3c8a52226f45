#pragma once
// One element of the UI draw list, in the order a renderer draws them (bottom first). Positions
// are screen pixels (origin bottom left, y up); colours have the canvas-group alpha applied.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace gh {

enum class UiDrawKind { Image, Text };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    Ref<Graphic> graphic;
    std::string name;             // the object's name (drawn over a picture that is missing)
    std::array<Vec2, 4> corners;  // bottom left, top left, top right, bottom right
    Rect bounds;                  // bounding box of the corners
    Color color;                  // tint (image) or label colour (text)
    float scale = 1.0f;           // screen pixels per canvas unit (font size, spacing)
    int sortingOrder = 0;         // of the canvas layer it belongs to

    // Image
    std::string sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    // Text: runs with their final colours (a tag's colour takes the label's alpha too)
    std::vector<TextRun> runs;
    int fontSize = 0;
    float characterSpacing = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool caret = false;  // the label of the focused input field
};

}  // namespace gh
