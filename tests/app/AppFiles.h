#pragma once
// Small files the app's tests write: WAVE sounds and PNG pictures.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace gearhaven::test {

// A silent 16-bit mono WAVE file of `seconds`.
inline void WriteWav(const std::filesystem::path& file, float seconds) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t rate = 22050;
    const auto bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::string fmt = "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    std::string data = "data" + u32(bytes) + std::string(bytes, '\0');
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        << "RIFF" << u32(static_cast<std::uint32_t>(4 + fmt.size() + data.size())) << "WAVE" << fmt << data;
}

// A PNG picture of one colour; false when it cannot be written.
inline bool WritePng(const std::filesystem::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace gearhaven::test
