#include "engine/backend_sdl/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/backend_sdl/FillShape.h"

namespace gh {

namespace {
constexpr int kMissingSpriteNameSize = 18;  // canvas units
}

void UiPainter::Draw(const Painter& painter, const std::vector<UiDrawItem>& items, bool caretVisible) {
    for (const UiDrawItem& item : items) {
        if (item.kind == UiDrawKind::Image)
            DrawImage(painter, item);
        else
            DrawText(painter, item, caretVisible);
    }
}

void UiPainter::DrawImage(const Painter& painter, const UiDrawItem& item) {
    std::vector<Vec2> fan =
        item.imageType == ImageType::Filled
            ? FillFan(item.fillMethod, item.fillOrigin, item.fillAmount, item.fillClockwise)
            : std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (fan.empty()) return;
    SDL_Texture* texture = item.sprite.empty() ? nullptr : sprites_.Get(item.sprite);
    // corners: bottom left, top left, top right, bottom right
    const Vec2 origin = item.corners[0];
    const Vec2 across = item.corners[3] - item.corners[0];
    const Vec2 up = item.corners[1] - item.corners[0];
    std::vector<SDL_FPoint> points, uv;
    points.reserve(fan.size());
    uv.reserve(fan.size());
    for (Vec2 f : fan) {
        points.push_back(painter.Out(origin + across * f.x + up * f.y));
        uv.push_back({f.x, 1.0f - f.y});
    }
    painter.Fan(points, ToSdlColor(item.color), texture, texture ? &uv : nullptr);

    if (!item.sprite.empty() && !texture && text_.hasFont()) {
        // A missing picture shows its object's name.
        SDL_FPoint tl = painter.Out({item.bounds.xMin(), item.bounds.yMax()});
        TextBox box;
        box.box = {tl.x, tl.y, item.bounds.width * painter.map.scale, item.bounds.height * painter.map.scale};
        box.pixelSize =
            static_cast<int>(std::lround(kMissingSpriteNameSize * item.scale * painter.map.scale));
        box.alignment = TextAnchor::MiddleCenter;
        Color ink = (item.color.r + item.color.g + item.color.b) > 1.5f ? Color::black() : Color::white();
        ink.a = item.color.a;
        text_.Draw({TextRun{item.name, false, ink}}, box);
    }
}

void UiPainter::DrawText(const Painter& painter, const UiDrawItem& item, bool caretVisible) {
    SDL_FPoint tl = painter.Out({item.bounds.xMin(), item.bounds.yMax()});
    TextBox box;
    box.box = {tl.x, tl.y, item.bounds.width * painter.map.scale, item.bounds.height * painter.map.scale};
    const float pixelsPerUnit = item.scale * painter.map.scale;
    box.pixelSize = static_cast<int>(std::lround(static_cast<float>(item.fontSize) * pixelsPerUnit));
    box.spacing = item.characterSpacing * pixelsPerUnit;
    box.alignment = item.alignment;
    box.wrap = item.wrap;
    SDL_FPoint caret{box.box.x, box.box.y};
    float lineHeight = 0.0f;
    text_.Draw(item.runs, box, &caret, &lineHeight);
    if (item.caret && caretVisible && lineHeight > 0.0f) {
        float width = std::max(1.0f, 2.0f * painter.map.scale);
        painter.FillRect({caret.x, caret.y, width, lineHeight}, ToSdlColor(item.color));
    }
}

}  // namespace gh
