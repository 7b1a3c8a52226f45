#pragma once
// Rich text of labels: "<color=#RRGGBB>" (or "#RRGGBBAA", the value may be quoted) starts a
// run in that colour and "</color>" ends it; colours nest. Anything that is not a whole,
// valid tag is shown as written: a bad colour value, a tag without its ">", a "</color>"
// with no open colour, and every other tag. A colour left open runs to the end of the text.
// Lengths count visible code points; tags count nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace gh {

struct TextRun {
    std::string text;      // visible text, UTF-8
    bool colored = false;  // false: the label's own colour
    Color color;           // the tag's colour when colored
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    // The visible runs in order; neighbouring text of one colour is one run, and no run is empty.
    static std::vector<TextRun> Parse(std::string_view text);
    static std::string Strip(std::string_view text);  // the visible text
    static std::size_t VisibleLength(std::string_view text);
    // The first `visibleCount` visible characters, never cutting a tag, with the closing tags
    // that directly follow the last one (what a typing effect shows); the whole text once the
    // count reaches the visible length.
    static std::string Prefix(std::string_view text, std::size_t visibleCount);
};

}  // namespace gh
