#include "engine/tween/TypedText.h"

#include <cstddef>

namespace gh {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Length in bytes of the code point at text[i]; 1 for a byte that starts no valid sequence.
std::size_t CodePointBytes(std::string_view text, std::size_t i) {
    auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n <= 1 || i + n > text.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return 1;
    return n;
}

enum class TokenKind { Char, OpenTag, CloseTag };

struct Token {
    TokenKind kind;
    std::size_t size;
};

// The token at text[i]: a whole colour tag, or one code point. An opening tag needs its
// '>' before any other '<'; a broken tag is plain text.
Token NextToken(std::string_view text, std::size_t i) {
    std::string_view rest = text.substr(i);
    if (rest.starts_with(kClose)) return {TokenKind::CloseTag, kClose.size()};
    if (rest.starts_with(kOpen)) {
        std::size_t end = rest.find_first_of("<>", kOpen.size());
        if (end != std::string_view::npos && rest[end] == '>') return {TokenKind::OpenTag, end + 1};
    }
    return {TokenKind::Char, CodePointBytes(text, i)};
}

}  // namespace

int CodePointCount(std::string_view utf8) {
    int n = 0;
    for (std::size_t i = 0; i < utf8.size(); i += CodePointBytes(utf8, i)) ++n;
    return n;
}

int VisibleLength(std::string_view richText) {
    int n = 0;
    for (std::size_t i = 0; i < richText.size();) {
        Token t = NextToken(richText, i);
        if (t.kind == TokenKind::Char) ++n;
        i += t.size;
    }
    return n;
}

std::string VisiblePrefix(std::string_view richText, int n) {
    std::string out;
    int shown = 0, open = 0;
    for (std::size_t i = 0; i < richText.size() && shown < n;) {
        Token t = NextToken(richText, i);
        out.append(richText.substr(i, t.size));
        if (t.kind == TokenKind::Char) ++shown;
        if (t.kind == TokenKind::OpenTag) ++open;
        if (t.kind == TokenKind::CloseTag && open > 0) --open;
        i += t.size;
    }
    for (; open > 0; --open) out.append(kClose);
    return out;
}

}  // namespace gh
