#pragma once
// One finger on the screen as seen in the current frame.

#include <span>

#include "engine/core/Vec.h"
#include "engine/reflect/EnumInfo.h"

namespace gh {

// Began: first frame of the finger; Moved / Stationary: later frames with or without movement;
// Ended / Canceled: the last frame it is reported in.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
std::span<const EnumEntry<TouchPhase>> DescribeEnum(TouchPhase*);

struct Touch {
    int fingerId = 0;    // stays the same from Began to Ended
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 deltaPosition;  // movement since the previous frame (zero in the Began frame)
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace gh
