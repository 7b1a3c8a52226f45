#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace gh::test {
namespace {

const Color kRed{1, 0, 0, 1};

std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        out += r.colored ? "[" + r.color.ToHex(r.color.a < 1.0f) + "]" : "[]";
        out += r.text;
    }
    return out;
}

TEST(RichTextTest, RunsAndMalformedTags) {
    struct Case {
        std::string text;
        std::string runs;
    };
    const std::vector<Case> cases = {
        {"plain", "[]plain"},
        {"离线<color=#07C1CD>2小时</color>收益", "[]离线[07C1CD]2小时[]收益"},
        {"<color=#FF000080>half</color>", "[FF000080]half"},
        {"<color=\"#FF0000\">q</color>", "[FF0000]q"},
        {"a<color=#FF0000>b<color=#00FF00>c</color>d</color>e", "[]a[FF0000]b[00FF00]c[FF0000]d[]e"},
        {"<color=#FF0000>open to the end", "[FF0000]open to the end"},
        {"stray</color>close", "[]stray</color>close"},
        {"<color=#GG0000>bad hex</color>", "[]<color=#GG0000>bad hex</color>"},
        {"<color=#FFF>short</color>", "[]<color=#FFF>short</color>"},
        {"<color=red>named</color>", "[]<color=red>named</color>"},
        {"<color=#FF0000 no end", "[]<color=#FF0000 no end"},
        {"<b>bold</b> stays", "[]<b>bold</b> stays"},
        {"<color=<color=#FF0000>x</color>", "[]<color=[FF0000]x"},
        {"<color=#FF0000></color>", ""},
        {"", ""},
        {"x<", "[]x<"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(RichText::Parse(c.text)), c.runs);
    }
}

TEST(RichTextTest, CountsCodePoints) {
    struct Case {
        std::string text;
        std::size_t raw, visible;
    };
    const std::vector<Case> cases = {
        {"底盘", 2, 2},
        {"兑换成功！", 5, 5},
        {"V1.0", 4, 4},
        {"<color=#07C1CD>轮胎</color>x", 26, 3},
        {"\xF0\x9F\x9A\x97", 1, 1},  // one emoji, four bytes
        {"a\xFF"
         "b",
         3, 3},              // a stray byte counts once
        {"\xE8\xBD", 2, 2},  // a cut sequence: each byte counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8::CountCodePoints(c.text), c.raw);
        EXPECT_EQ(RichText::VisibleLength(c.text), c.visible);
    }
    EXPECT_EQ(Utf8::Prefix("底盘轮胎", 3), "底盘轮");
    std::string s = "兑换码";
    EXPECT_TRUE(Utf8::PopBack(s));
    EXPECT_EQ(s, "兑换");
}

TEST(RichTextTest, PrefixKeepsTagsWhole) {
    const std::string text = "离线<color=#07C1CD>2小时</color>收益";
    const std::vector<std::string> want = {
        "离",
        "离线",
        "离线<color=#07C1CD>2",
        "离线<color=#07C1CD>2小",
        "离线<color=#07C1CD>2小时</color>",
        "离线<color=#07C1CD>2小时</color>收",
    };
    for (std::size_t n = 0; n < want.size(); ++n) EXPECT_EQ(RichText::Prefix(text, n + 1), want[n]) << n + 1;
    EXPECT_EQ(RichText::Prefix(text, 0), "");
    EXPECT_EQ(RichText::Prefix(text, 99), text);
    EXPECT_EQ(Describe(RichText::Parse(RichText::Prefix(text, 3))), "[]离线[07C1CD]2")
        << "an open colour in a prefix still colours";
}

class TextLabelTest : public UiFixture {};

TEST_F(TextLabelTest, LabelCountsAndRuns) {
    Canvas* canvas = MakeCanvas("C");
    Text* label = MakeElement<Text>("Label", canvas->transform(), {0, 0}, {300, 60});
    label->SetText("<color=#FF0000>质量</color>检查");
    EXPECT_EQ(label->characterCount(), 4u);
    ASSERT_EQ(label->runs().size(), 2u);
    EXPECT_EQ(label->runs()[0].color, kRed);
    label->richText = false;
    EXPECT_EQ(label->characterCount(), 27u) << "without rich text the tags are characters";
    label->SetText("");
    EXPECT_TRUE(label->runs().empty());
}

}  // namespace
}  // namespace gh::test
