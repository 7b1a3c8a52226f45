#pragma once
// EventPump (inside the SDL front end): turns SDL's events into the engine's input feed and
// application notices. The left mouse button is the primary pointer and also one touch
// (finger 0), as a finger is on a phone; right and middle buttons, the wheel, keys and typed
// text go in as they are; touch-screen fingers are touches 1, 2, ... Positions are mapped
// from the window onto the game's screen. Losing the focus or minimising sends the pause
// notice (and lets go of every key and button), getting both back the resume notice;
// closing the window sends the quit notice.

#include <cstdint>
#include <map>

#include <SDL.h>

#include "engine/backend_sdl/ScreenMapping.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace gh {

class EventPump {
public:
    static constexpr int kMouseFinger = 0;

    EventPump(Engine& engine, InputSystem& input) : engine_(engine), input_(input) {}

    struct Result {
        bool quit = false;          // the window was closed
        bool toggleLabels = false;  // F3: object names on or off
        bool resized = false;
    };
    // Handles every queued event. `windowScale`: output pixels per window coordinate.
    Result Pump(const ScreenMapping& mapping, float windowScale = 1.0f);
    // One event (Pump calls it for each).
    void Handle(const SDL_Event& e, const ScreenMapping& mapping, float windowScale, Result& result);

    bool paused() const { return paused_; }

private:
    Vec2 ToScreen(const ScreenMapping& mapping, float windowScale, float x, float y) const;
    void UpdatePause();

    Engine& engine_;
    InputSystem& input_;
    bool focused_ = true;
    bool minimized_ = false;
    bool paused_ = false;
    bool leftDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> touch id
    int nextFinger_ = 1;
};

}  // namespace gh
