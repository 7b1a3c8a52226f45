#pragma once
// UiPainter (inside the SDL front end): draws the UI draw list, bottom first: images as
// (possibly filled, tinted, textured) quads through their four corners, texts through the
// TextPainter, the focused input field's caret.

#include <vector>

#include "engine/backend_sdl/Painter.h"
#include "engine/backend_sdl/SpriteCache.h"
#include "engine/backend_sdl/TextPainter.h"
#include "engine/ui/UiDrawItem.h"

namespace gh {

class UiPainter {
public:
    UiPainter(SpriteCache& sprites, TextPainter& text) : sprites_(sprites), text_(text) {}

    // `caretVisible`: whether a caret shows in this picture (it blinks in a window).
    void Draw(const Painter& painter, const std::vector<UiDrawItem>& items, bool caretVisible);

private:
    void DrawImage(const Painter& painter, const UiDrawItem& item);
    void DrawText(const Painter& painter, const UiDrawItem& item, bool caretVisible);

    SpriteCache& sprites_;
    TextPainter& text_;
};

}  // namespace gh
