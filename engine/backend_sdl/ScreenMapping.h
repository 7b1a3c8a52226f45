#pragma once
// ScreenMapping: where the game's screen (a fixed portrait size in pixels, origin bottom left,
// y up) sits in a window or picture (pixels, origin top left, y down): scaled to fit and
// centred, with bars on the sides that are left over.

#include "engine/core/Vec.h"

namespace gh {

struct ScreenMapping {
    int screenWidth = 1;  // the game's screen
    int screenHeight = 1;
    int outputWidth = 1;  // the window or picture
    int outputHeight = 1;
    float scale = 1.0f;    // output pixels per screen pixel
    float offsetX = 0.0f;  // output pixel of the screen's left edge
    float offsetY = 0.0f;  // output pixel of the screen's top edge

    // The largest fit of the screen into the output, centred. Sizes below 1 count as 1.
    static ScreenMapping Fit(int screenWidth, int screenHeight, int outputWidth, int outputHeight);

    Vec2 ToOutput(Vec2 screenPoint) const;
    Vec2 ToScreen(Vec2 outputPoint) const;
    // Whether an output point lies on the game's screen (not on a bar).
    bool OnScreen(Vec2 outputPoint) const;
};

}  // namespace gh
