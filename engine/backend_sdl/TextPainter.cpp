#include "engine/backend_sdl/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/backend_sdl/TextLayout.h"
#include "engine/core/Log.h"

namespace gh {

namespace {
constexpr std::size_t kMaxGlyphs = 6000;  // textures kept before the cache starts again
constexpr int kMaxPixelSize = 400;
}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    if (!fontFile_) Log::Warning("font: no font file found; labels are not drawn (set GEARHAVEN_FONT)");
}

TextPainter::~TextPainter() {
    ClearGlyphs();
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

void TextPainter::ClearGlyphs() {
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
}

TTF_Font* TextPainter::FontAt(int pixelSize) {
    if (!fontFile_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(fontFile_->c_str(), pixelSize, 0);
    if (!font && !warned_) {
        warned_ = true;
        Log::Warning("font: " + fontFile_->string() + " cannot be opened: " + TTF_GetError());
    }
    fonts_[pixelSize] = font;
    return font;
}

const TextPainter::Glyph& TextPainter::GlyphOf(TTF_Font* font, int pixelSize, char32_t cp) {
    std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    if (glyphs_.size() >= kMaxGlyphs) ClearGlyphs();
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &g.advance) != 0)
        g.advance = 0;
    if (SDL_Surface* s =
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255})) {
        g.texture = SDL_CreateTextureFromSurface(renderer_, s);
        g.width = s->w;
        g.height = s->h;
        if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    return glyphs_.emplace(key, g).first->second;
}

void TextPainter::Draw(const std::vector<TextRun>& runs, const TextBox& box, SDL_FPoint* caret,
                       float* lineHeight) {
    int size = std::min(box.pixelSize, kMaxPixelSize);
    TTF_Font* font = size >= 1 ? FontAt(size) : nullptr;
    if (!font) return;
    TextLayoutParams params;
    params.boxWidth = box.box.w;
    params.boxHeight = box.box.h;
    params.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    params.spacing = box.spacing;
    params.wrap = box.wrap;
    params.alignment = box.alignment;
    params.advance = [&](char32_t cp) { return static_cast<float>(GlyphOf(font, size, cp).advance); };
    TextLayoutResult layout = LayOutText(runs, params);
    for (const PlacedGlyph& pg : layout.glyphs) {
        const Glyph& g = GlyphOf(font, size, pg.codePoint);
        if (!g.texture) continue;
        SDL_Color c = ToSdlColor(runs[static_cast<std::size_t>(pg.run)].color);
        if (c.a == 0) continue;
        SDL_SetTextureColorMod(g.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(g.texture, c.a);
        // Whole pixels: a glyph drawn between pixels loses its thin strokes on some renderers.
        SDL_FRect dst{std::round(box.box.x + pg.x), std::round(box.box.y + pg.y), static_cast<float>(g.width),
                      static_cast<float>(g.height)};
        SDL_RenderCopyF(renderer_, g.texture, nullptr, &dst);
    }
    if (caret) *caret = {box.box.x + layout.caretX, box.box.y + layout.caretY};
    if (lineHeight) *lineHeight = params.lineHeight;
}

}  // namespace gh
