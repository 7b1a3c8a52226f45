#include <gtest/gtest.h>

#include <string>

#include "engine/backend_sdl/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace gh::test {
namespace {

// Every character 10 pixels wide, lines 20 pixels high.
TextLayoutParams Params(float width, TextAnchor alignment = TextAnchor::UpperLeft, bool wrap = true) {
    TextLayoutParams p;
    p.boxWidth = width;
    p.boxHeight = 100;
    p.lineHeight = 20;
    p.wrap = wrap;
    p.alignment = alignment;
    p.advance = [](char32_t) { return 10.0f; };
    return p;
}

std::vector<TextRun> Runs(const std::string& text) {
    return {TextRun{text, false, Color::white()}};
}

// The laid-out lines as text, spaces where characters were left out.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> lines;
    float y = -1;
    for (const PlacedGlyph& g : r.glyphs) {
        if (g.y != y) {
            lines.emplace_back();
            y = g.y;
        }
        Utf8::Append(lines.back(), g.codePoint);
    }
    return lines;
}

TEST(TextLayoutTest, BreaksLines) {
    struct Case {
        const char* what;
        std::string text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits", "abc def", 100, true, {"abcdef"}},
        {"wraps at the space", "abc def", 50, true, {"abc", "def"}},
        {"a long word breaks where it must", "abcdefgh", 50, true, {"abcde", "fgh"}},
        {"newline breaks", "ab\ncd", 100, true, {"ab", "cd"}},
        {"no wrap: one line", "abc def ghi", 30, false, {"abcdefghi"}},
        {"Chinese breaks between any characters", "齿轮港工厂", 30, true, {"齿轮港", "工厂"}},
        {"mixed: before a Chinese character", "ab齿轮", 30, true, {"ab齿", "轮"}},
    };
    for (const auto& c : cases) {
        auto r = LayOutText(Runs(c.text), Params(c.width, TextAnchor::UpperLeft, c.wrap));
        EXPECT_EQ(Lines(r), c.lines) << c.what;
    }
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextAnchor alignment;
        float x, y;  // of the first character
    };
    // "abcd" is 40 wide and 20 high in a 100 x 100 box.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 30, 0},   {TextAnchor::UpperRight, 60, 0},
        {TextAnchor::MiddleLeft, 0, 40}, {TextAnchor::MiddleCenter, 30, 40}, {TextAnchor::LowerRight, 60, 80},
    };
    for (const auto& c : cases) {
        auto r = LayOutText(Runs("abcd"), Params(100, c.alignment));
        ASSERT_EQ(r.glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(r.glyphs[0].x, c.x) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(r.glyphs[0].y, c.y) << static_cast<int>(c.alignment);
    }
}

TEST(TextLayoutTest, SpacingRunsAndCaret) {
    TextLayoutParams p = Params(1000, TextAnchor::UpperCenter);
    p.spacing = 5;
    std::vector<TextRun> runs{{"ab", true, Color::red()}, {"c", false, Color::white()}};
    auto r = LayOutText(runs, p);
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(r.glyphs[1].x - r.glyphs[0].x, 15) << "advance plus spacing";
    EXPECT_EQ(r.glyphs[0].run, 0);
    EXPECT_EQ(r.glyphs[2].run, 1);
    // Centred on the visible width (3 * 15 - 5 = 40), not counting the spacing after "c".
    EXPECT_FLOAT_EQ(r.glyphs[0].x, 480);
    EXPECT_FLOAT_EQ(r.caretX, 480 + 45);

    auto empty = LayOutText({}, Params(100, TextAnchor::MiddleCenter));
    EXPECT_TRUE(empty.glyphs.empty());
    EXPECT_FLOAT_EQ(empty.caretX, 50) << "an empty field's caret sits where the text would start";
    EXPECT_FLOAT_EQ(empty.caretY, 40);
}

}  // namespace
}  // namespace gh::test
