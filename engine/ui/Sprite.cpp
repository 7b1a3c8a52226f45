#include "engine/ui/Sprite.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace gh {

namespace {
std::uint32_t BigEndian32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
}  // namespace

bool Sprite::ReadPngSize(std::string_view bytes, int& width, int& height) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
    std::uint32_t w = BigEndian32(bytes, 16);
    std::uint32_t h = BigEndian32(bytes, 20);
    // PNG limits sizes to 2^31 - 1; a zero size is not a picture.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Sprite> Sprite::FromPngFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Sprite: " + file.string() + " cannot be read");
        return nullptr;
    }
    std::array<char, 24> head{};
    in.read(head.data(), head.size());
    auto s = std::make_shared<Sprite>();
    if (!ReadPngSize(std::string_view(head.data(), static_cast<std::size_t>(in.gcount())), s->width,
                     s->height)) {
        Log::Error("Sprite: " + file.string() + " is not a PNG picture");
        return nullptr;
    }
    s->file = file;
    return s;
}

}  // namespace gh
