#include "engine/ui/Text.h"

#include "engine/ui/Utf8.h"

namespace gh {

std::span<const EnumEntry<TextAnchor>> DescribeEnum(TextAnchor*) {
    static constexpr EnumEntry<TextAnchor> kEntries[] = {
        GH_ENUM_ENTRY(TextAnchor, UpperLeft),    GH_ENUM_ENTRY(TextAnchor, UpperCenter),
        GH_ENUM_ENTRY(TextAnchor, UpperRight),   GH_ENUM_ENTRY(TextAnchor, MiddleLeft),
        GH_ENUM_ENTRY(TextAnchor, MiddleCenter), GH_ENUM_ENTRY(TextAnchor, MiddleRight),
        GH_ENUM_ENTRY(TextAnchor, LowerLeft),    GH_ENUM_ENTRY(TextAnchor, LowerCenter),
        GH_ENUM_ENTRY(TextAnchor, LowerRight),
    };
    return kEntries;
}

void Text::Describe(TypeBuilder<Text>& b) {
    b.Base<Graphic>()
        .Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize)
        .Field("characterSpacing", &Text::characterSpacing)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap);
}

const std::vector<TextRun>& Text::runs() const {
    if (!parsed_ || parsedRich_ != richText || parsedText_ != text_) {
        if (richText)
            runs_ = RichText::Parse(text_);
        else if (text_.empty())
            runs_.clear();
        else
            runs_ = {TextRun{text_, false, {}}};
        parsedText_ = text_;
        parsedRich_ = richText;
        parsed_ = true;
    }
    return runs_;
}

std::size_t Text::characterCount() const {
    std::size_t n = 0;
    for (const auto& r : runs()) n += Utf8::CountCodePoints(r.text);
    return n;
}

}  // namespace gh
