#pragma once
// Keys of the keyboard, by the names data and code use ("Space", "W", "Alpha1", "UpArrow").

#include <span>

#include "engine/reflect/EnumInfo.h"

namespace gh {

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    KeypadEnter,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::F12) + 1;

std::span<const EnumEntry<KeyCode>> DescribeEnum(KeyCode*);

}  // namespace gh
