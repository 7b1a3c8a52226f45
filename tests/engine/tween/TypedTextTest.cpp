// Typed text: code points, colour tags kept whole, the typing tween and its early end.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

TEST(TypedText, CountsCodePointsNotBytes) {
    EXPECT_EQ(CodePointCount(""), 0);
    EXPECT_EQ(CodePointCount("汽车工厂"), 4);
    EXPECT_EQ(CodePointCount("a汽b"), 3);
    EXPECT_EQ(CodePointCount("\xE6\xB1"), 2);          // a cut-off sequence: each byte counts
    EXPECT_EQ(CodePointCount("\xF0\x9F\x9A\x97"), 1);  // four-byte sequence
}

TEST(TypedText, ColourTagsAreNotCharactersAndAreNeverCut) {
    const std::string text = "<color=#FF0000>红色</color>文字";
    EXPECT_EQ(VisibleLength(text), 4);
    struct Case {
        int n;
        const char* shown;
    } cases[] = {
        {0, ""},
        {1, "<color=#FF0000>红</color>"},
        {2, "<color=#FF0000>红色</color>"},
        {3, "<color=#FF0000>红色</color>文"},
        {4, "<color=#FF0000>红色</color>文字"},
        {9, "<color=#FF0000>红色</color>文字"},
    };
    for (const auto& c : cases) EXPECT_EQ(VisiblePrefix(text, c.n), c.shown) << c.n;
}

TEST(TypedText, BrokenTagsAreTextAndStrayClosesAreKept) {
    EXPECT_EQ(VisibleLength("<color=#FF0000 ab"), 17);
    EXPECT_EQ(VisibleLength("<color=<b>x"), 11);  // '<' before '>': not a tag
    EXPECT_EQ(VisiblePrefix("a</color>b", 2), "a</color>b");
    EXPECT_EQ(VisiblePrefix("<color=#00FF00><color=#0000FF>ab", 1),
              "<color=#00FF00><color=#0000FF>a</color></color>");
}

class TypeTextTween : public test::EngineFixture {};

TEST_F(TypeTextTween, TypesCharacterByCharacterAndCompletesEarly) {
    std::string label;
    std::vector<std::string> seen;
    int done = 0;
    const std::string text = "欢迎<color=#FFCC00>来到</color>工厂";  // six characters
    Tween typing = Tween::TypeText(
                       [&](const std::string& s) {
                           label = s;
                           seen.push_back(s);
                       },
                       text, 1.2f)
                       .SetEase(Ease::Linear)
                       .OnComplete([&] { ++done; });
    Step(0.25f);
    EXPECT_EQ(label, "欢");
    Step(0.4f);
    EXPECT_EQ(label, "欢迎<color=#FFCC00>来</color>");
    for (const auto& s : seen) EXPECT_EQ(s.find("<color=#FFCC00></color>"), std::string::npos);

    typing.Complete();  // a tap while typing shows it all at once
    EXPECT_EQ(label, text);
    EXPECT_EQ(done, 1);
    Step(1.0f);
    EXPECT_EQ(done, 1);
}

}  // namespace
