#pragma once
// Opens a screen that must not be lost (an award, the offer a player asked for): when the screen
// manager refuses the show (its gate is closed while another screen opens or closes), the show
// is asked for again every frame until it is accepted or the scene ends. One wait per screen.

#include "src/state/CanvasTypeK.h"

// True when the screen was shown at once.
bool ShowUntilShown(CanvasTypeK type);
