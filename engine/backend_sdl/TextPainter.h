#pragma once
// TextPainter (inside the SDL front end): draws labels with one TTF font file at any pixel
// size, a character at a time from a cache of white glyph textures tinted per colour run.
// Without a font file nothing is drawn (logged once).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/backend_sdl/Painter.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace gh {

struct TextBox {
    SDL_FRect box;  // output pixels
    int pixelSize = 0;
    float spacing = 0.0f;  // output pixels after each character
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
};

class TextPainter {
public:
    TextPainter(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool hasFont() const { return fontFile_.has_value(); }
    // Draws the runs; returns the caret position (output pixels, top of the last line) and
    // the line height through the out parameters when given.
    void Draw(const std::vector<TextRun>& runs, const TextBox& box, SDL_FPoint* caret = nullptr,
              float* lineHeight = nullptr);

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int advance = 0;
    };
    TTF_Font* FontAt(int pixelSize);
    const Glyph& GlyphOf(TTF_Font* font, int pixelSize, char32_t cp);
    void ClearGlyphs();

    SDL_Renderer* renderer_;
    std::optional<std::filesystem::path> fontFile_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    bool warned_ = false;
};

}  // namespace gh
