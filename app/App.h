#pragma once
// The gearhaven run: sets up the engine (every module, the desktop services, the data folder
// and settings), hands over to the game (GameEntry), and runs frames of a fixed step until
// the player closes the window, the --seconds run out, a screenshot is written or the process
// is told to stop. With a display it opens a window (SdlFrontEnd) and draws after the steps
// of each display frame; without one, or with --headless, it runs the same steps with no
// window at one step per wall-clock frame (K with --speed K, back to back with --speed max)
// and prints a status line every few seconds of game time. The window draws once per new
// game state, at most once per step. A screenshot is read from the window, or drawn off-screen at the
// game's screen size when there is none.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace gearhaven {

inline constexpr float kFixedStep = 1.0f / 60.0f;
inline constexpr double kStatusInterval = 5.0;  // seconds of game time between status lines

struct AppIo {
    std::ostream* out = nullptr;  // status lines; null: stdout
    std::ostream* err = nullptr;  // messages; null: stderr
    bool pace = true;             // headless: hold each wall-clock frame to the fixed step
    bool allowWindow = true;      // false: never open a window
};

// Whether a window could be shown (an X11 or Wayland display is named).
bool DisplayNamed();

// Runs the game; returns the process exit code.
int RunApp(const AppOptions& options, const AppIo& io = {});

// Parses the arguments (not the program name), prints help or a clear message for bad ones
// (exit code 2), or runs.
int AppMain(const std::vector<std::string>& args, const AppIo& io = {});

}  // namespace gearhaven
