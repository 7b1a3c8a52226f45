#include "engine/ui/Utf8.h"

namespace gh::Utf8 {

char32_t Decode(std::string_view s, std::size_t pos, std::size_t* length) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    std::size_t n = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        *length = 1;
        return b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        *length = 1;
        return 0xFFFD;
    }
    if (pos + n > s.size()) {
        *length = 1;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < n; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            *length = 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // overlong forms, surrogates and values past U+10FFFF
    bool bad = (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF);
    if (bad) {
        *length = 1;
        return 0xFFFD;
    }
    *length = n;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0, len = 0; i < text.size(); i += len, ++n) Decode(text, i, &len);
    return n;
}

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0, len = 0; i < text.size(); i += len) out.push_back(Decode(text, i, &len));
    return out;
}

std::string_view Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0, len = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n, i += len) Decode(text, i, &len);
    return text.substr(0, i);
}

bool PopBack(std::string& text) {
    if (text.empty()) return false;
    // Walk forward so an invalid tail is removed one byte at a time, as it was counted.
    std::size_t last = 0;
    for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
        last = i;
        Decode(text, i, &len);
    }
    text.erase(last);
    return true;
}

}  // namespace gh::Utf8
