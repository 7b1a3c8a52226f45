#pragma once
// Text: a label. Its text may hold "<color=#RRGGBB>" runs (RichText.h) unless richText is
// off; character spacing is extra room after each character in canvas units; the alignment
// places the lines in the rectangle. Lengths are in code points, never in UTF-8 bytes.

#include <span>
#include <string>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace gh {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
std::span<const EnumEntry<TextAnchor>> DescribeEnum(TextAnchor*);

class Text final : public Graphic {
public:
    int fontSize = 32;
    float characterSpacing = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Visible characters (tags not counted while richText is on).
    std::size_t characterCount() const;
    // The visible runs; without richText one uncoloured run of the whole text.
    const std::vector<TextRun>& runs() const;

    static void Describe(TypeBuilder<Text>& b);

private:
    std::string text_;
    mutable std::string parsedText_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
    mutable std::vector<TextRun> runs_;
};

}  // namespace gh
