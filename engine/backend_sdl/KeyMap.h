#pragma once
// The engine's key for an SDL scancode (a key's place on the keyboard, so W, A, S, D stay
// where they are on any layout); KeyCode::None for keys the game does not know.

#include "engine/input/KeyCode.h"

namespace gh {

KeyCode KeyFromScancode(int scancode);

}  // namespace gh
