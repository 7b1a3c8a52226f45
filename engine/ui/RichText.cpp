#include "engine/ui/RichText.h"

#include "engine/ui/Utf8.h"

namespace gh {

namespace {

struct Token {
    enum Kind { Char, Open, Close } kind = Char;
    std::size_t length = 1;
    Color color;
};

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// The token at `pos`; a "</color>" counts as a tag only while a colour is open.
Token Next(std::string_view s, std::size_t pos, std::size_t openColors) {
    Token t;
    if (s[pos] == '<') {
        std::string_view rest = s.substr(pos);
        if (rest.starts_with(kClose) && openColors > 0) {
            t.kind = Token::Close;
            t.length = kClose.size();
            return t;
        }
        if (rest.starts_with(kOpen)) {
            std::size_t end = rest.find('>', kOpen.size());
            if (end != std::string_view::npos) {
                std::string_view value = rest.substr(kOpen.size(), end - kOpen.size());
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                if (value.starts_with('#') && (value.size() == 7 || value.size() == 9)) {
                    if (auto c = Color::FromHex(value)) {
                        t.kind = Token::Open;
                        t.length = end + 1;
                        t.color = *c;
                        return t;
                    }
                }
            }
        }
    }
    Utf8::Decode(s, pos, &t.length);
    return t;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view s) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto append = [&](std::string_view piece) {
        bool colored = !stack.empty();
        Color c = colored ? stack.back() : Color{};
        if (runs.empty() || runs.back().colored != colored || (colored && !(runs.back().color == c)))
            runs.push_back({std::string(), colored, c});
        runs.back().text += piece;
    };
    for (std::size_t i = 0; i < s.size();) {
        Token t = Next(s, i, stack.size());
        if (t.kind == Token::Open)
            stack.push_back(t.color);
        else if (t.kind == Token::Close)
            stack.pop_back();
        else
            append(s.substr(i, t.length));
        i += t.length;
    }
    return runs;
}

std::string RichText::Strip(std::string_view s) {
    std::string out;
    for (const auto& run : Parse(s)) out += run.text;
    return out;
}

std::size_t RichText::VisibleLength(std::string_view s) {
    return Utf8::CountCodePoints(Strip(s));
}

std::string RichText::Prefix(std::string_view s, std::size_t visibleCount) {
    if (visibleCount >= VisibleLength(s)) return std::string(s);
    std::size_t open = 0, shown = 0, i = 0;
    while (i < s.size()) {
        Token t = Next(s, i, open);
        // Past the last character only the colours it closes come along.
        if (shown == visibleCount && t.kind != Token::Close) break;
        if (t.kind == Token::Char)
            ++shown;
        else if (t.kind == Token::Open)
            ++open;
        else
            --open;
        i += t.length;
    }
    return std::string(s.substr(0, i));
}

}  // namespace gh
