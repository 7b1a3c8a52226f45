#include "engine/backend_sdl/TextLayout.h"

#include <string_view>

#include "engine/ui/Utf8.h"

namespace gh {

namespace {

struct Char {
    char32_t cp;
    int run;
    float width;  // advance plus spacing
};

struct Line {
    std::vector<Char> chars;
    float width = 0.0f;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Characters a line may break before without a space: CJK ideographs, kana, hangul and
// full-width forms.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

float Width(const std::vector<Char>& chars, std::size_t from, std::size_t to) {
    float w = 0.0f;
    for (std::size_t i = from; i < to; ++i) w += chars[i].width;
    return w;
}

void Wrap(std::vector<Char>&& chars, float boxWidth, bool wrap, std::vector<Line>& out) {
    if (!wrap || boxWidth <= 0.0f) {
        float w = Width(chars, 0, chars.size());
        out.push_back({std::move(chars), w});
        return;
    }
    std::size_t start = 0;
    while (true) {
        float w = 0.0f;
        std::size_t i = start;
        std::size_t breakAt = 0;  // a break before chars[breakAt] (0: none found)
        bool overflow = false;
        for (; i < chars.size(); ++i) {
            if (i > start &&
                (IsSpace(chars[i].cp) || BreaksAnywhere(chars[i].cp) || BreaksAnywhere(chars[i - 1].cp)))
                breakAt = i;
            if (w + chars[i].width > boxWidth && i > start && !IsSpace(chars[i].cp)) {
                overflow = true;
                break;
            }
            w += chars[i].width;
        }
        if (!overflow) {
            std::vector<Char> rest(chars.begin() + static_cast<std::ptrdiff_t>(start), chars.end());
            float rw = Width(rest, 0, rest.size());
            out.push_back({std::move(rest), rw});
            return;
        }
        std::size_t end = breakAt > start ? breakAt : i;
        std::size_t lineEnd = end;
        while (lineEnd > start && IsSpace(chars[lineEnd - 1].cp)) --lineEnd;  // trailing spaces
        std::vector<Char> line(chars.begin() + static_cast<std::ptrdiff_t>(start),
                               chars.begin() + static_cast<std::ptrdiff_t>(lineEnd));
        float lw = Width(line, 0, line.size());
        out.push_back({std::move(line), lw});
        start = end;
        while (start < chars.size() && IsSpace(chars[start].cp)) ++start;  // the break's spaces
        if (start >= chars.size()) return;
    }
}

}  // namespace

TextLayoutResult LayOutText(const std::vector<TextRun>& runs, const TextLayoutParams& p) {
    std::vector<Line> lines;
    std::vector<Char> current;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        std::string_view text = runs[r].text;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t len = 1;
            char32_t cp = Utf8::Decode(text, pos, &len);
            pos += len;
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                Wrap(std::move(current), p.boxWidth, p.wrap, lines);
                current.clear();
                continue;
            }
            float w = (p.advance ? p.advance(cp) : 0.0f) + p.spacing;
            current.push_back({cp, static_cast<int>(r), w});
        }
    }
    Wrap(std::move(current), p.boxWidth, p.wrap, lines);

    TextLayoutResult result;
    result.lineCount = static_cast<int>(lines.size());
    const float total = p.lineHeight * static_cast<float>(lines.size());
    const int a = static_cast<int>(p.alignment);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    float y = row == 0 ? 0.0f : row == 1 ? (p.boxHeight - total) * 0.5f : p.boxHeight - total;
    for (const Line& line : lines) {
        // Spacing after the last character does not count for the alignment.
        float visible = line.width - (line.chars.empty() ? 0.0f : p.spacing);
        float x = column == 0 ? 0.0f : column == 1 ? (p.boxWidth - visible) * 0.5f : p.boxWidth - visible;
        for (const Char& c : line.chars) {
            if (!IsSpace(c.cp)) result.glyphs.push_back({c.cp, c.run, x, y});
            x += c.width;
        }
        result.caretX = x;
        result.caretY = y;
        y += p.lineHeight;
    }
    return result;
}

}  // namespace gh
