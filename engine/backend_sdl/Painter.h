#pragma once
// Painter (inside the SDL front end): fills triangle fans, plain or textured, on an SDL
// renderer, and maps the game's screen onto the renderer's output.

#include <vector>

#include <SDL.h>

#include "engine/backend_sdl/ScreenMapping.h"
#include "engine/core/Color.h"

namespace gh {

SDL_Color ToSdlColor(const Color& c);

struct Painter {
    SDL_Renderer* renderer = nullptr;
    ScreenMapping map;

    SDL_FPoint Out(Vec2 screenPoint) const;
    // Triangles (points[0], points[i], points[i + 1]) in output pixels; `uv` (same count)
    // gives texture coordinates when a texture is drawn.
    void Fan(const std::vector<SDL_FPoint>& points, SDL_Color color, SDL_Texture* texture = nullptr,
             const std::vector<SDL_FPoint>* uv = nullptr) const;
    void FillRect(const SDL_FRect& rect, SDL_Color color) const;
};

}  // namespace gh
