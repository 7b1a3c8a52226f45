#include "engine/backend_sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace gh {

SDL_Color ToSdlColor(const Color& c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_FPoint Painter::Out(Vec2 p) const {
    Vec2 o = map.ToOutput(p);
    return {o.x, o.y};
}

void Painter::Fan(const std::vector<SDL_FPoint>& points, SDL_Color color, SDL_Texture* texture,
                  const std::vector<SDL_FPoint>* uv) const {
    if (points.size() < 3 || color.a == 0) return;
    std::vector<SDL_Vertex> vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        vertices[i].position = points[i];
        vertices[i].color = color;
        vertices[i].tex_coord = uv && i < uv->size() ? (*uv)[i] : SDL_FPoint{0, 0};
    }
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Painter::FillRect(const SDL_FRect& rect, SDL_Color color) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &rect);
}

}  // namespace gh
