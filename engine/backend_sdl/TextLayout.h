#pragma once
// TextLayout: places the characters of a label's colour runs in its box, in output pixels
// from the box's top-left corner: lines break at "\n" and, with wrap on, before a word (or a
// Chinese character) that would pass the box's right edge; character spacing is extra room
// after each character; the alignment places the lines in the box.

#include <functional>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace gh {

struct TextLayoutParams {
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    float lineHeight = 0.0f;
    float spacing = 0.0f;  // after each character
    bool wrap = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::function<float(char32_t)> advance;  // width of one character
};

struct PlacedGlyph {
    char32_t codePoint = 0;
    int run = 0;     // index into the runs
    float x = 0.0f;  // left edge
    float y = 0.0f;  // top of its line
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // spaces that end a wrapped line are left out
    int lineCount = 0;
    float caretX = 0.0f;  // after the last character
    float caretY = 0.0f;  // top of the last line
};

TextLayoutResult LayOutText(const std::vector<TextRun>& runs, const TextLayoutParams& params);

}  // namespace gh
