#pragma once
// The canvas table of the screen ids: each screen is a canvas template at "ui/canvas/" + its
// canvas name, created under the scene's "normal" or "popup" object on its first show.

#include <span>
#include <string_view>

#include "src/state/CanvasTypeK.h"

// No screen (a screen field left unset in data).
inline constexpr CanvasTypeK kNoCanvas = static_cast<CanvasTypeK>(0);

namespace canvas_table {

inline constexpr std::string_view kCanvasFolder = "ui/canvas/";

// The canvas name of a screen id; empty for an id without a canvas.
std::string_view CanvasName(CanvasTypeK type);
// Pop-ups (offline, settings, offers, privileges) go under "popup", every other screen under
// "normal".
bool UnderPopup(CanvasTypeK type);
// Every id that has a canvas, in id order.
std::span<const CanvasTypeK> AllScreens();

}  // namespace canvas_table
