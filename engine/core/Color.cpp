#include "engine/core/Color.h"

#include <cmath>
#include <cstdio>

namespace gh {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int Channel(float v) {
    return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[i * 2]), lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string Color::ToHex(bool withAlpha) const {
    char buf[9];
    if (withAlpha)
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Channel(r), Channel(g), Channel(b), Channel(a));
    else
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", Channel(r), Channel(g), Channel(b));
    return buf;
}

}  // namespace gh
