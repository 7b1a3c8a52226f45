#pragma once
// Screen: the size of the game's screen in pixels, as the window backend reports it (the
// portrait default 1080 x 1920 when nothing has set it). Screen positions everywhere in the
// engine are pixels with the origin at the bottom left and y up.

#include "engine/core/Vec.h"

namespace gh {

class Screen {
public:
    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
};

}  // namespace gh
