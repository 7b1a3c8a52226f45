#include "engine/backend_sdl/ScreenMapping.h"

#include <algorithm>

namespace gh {

ScreenMapping ScreenMapping::Fit(int screenWidth, int screenHeight, int outputWidth, int outputHeight) {
    ScreenMapping m;
    m.screenWidth = std::max(1, screenWidth);
    m.screenHeight = std::max(1, screenHeight);
    m.outputWidth = std::max(1, outputWidth);
    m.outputHeight = std::max(1, outputHeight);
    m.scale = std::min(static_cast<float>(m.outputWidth) / static_cast<float>(m.screenWidth),
                       static_cast<float>(m.outputHeight) / static_cast<float>(m.screenHeight));
    m.offsetX = (static_cast<float>(m.outputWidth) - static_cast<float>(m.screenWidth) * m.scale) * 0.5f;
    m.offsetY = (static_cast<float>(m.outputHeight) - static_cast<float>(m.screenHeight) * m.scale) * 0.5f;
    return m;
}

Vec2 ScreenMapping::ToOutput(Vec2 p) const {
    return {offsetX + p.x * scale, offsetY + (static_cast<float>(screenHeight) - p.y) * scale};
}

Vec2 ScreenMapping::ToScreen(Vec2 p) const {
    return {(p.x - offsetX) / scale, static_cast<float>(screenHeight) - (p.y - offsetY) / scale};
}

bool ScreenMapping::OnScreen(Vec2 p) const {
    Vec2 s = ToScreen(p);
    return s.x >= 0.0f && s.y >= 0.0f && s.x < static_cast<float>(screenWidth) &&
           s.y < static_cast<float>(screenHeight);
}

}  // namespace gh
