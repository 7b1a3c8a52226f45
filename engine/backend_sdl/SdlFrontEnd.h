#pragma once
// engine/backend_sdl: the desktop front end over SDL2. An SdlFrontEnd shows one engine's game
// in a resizable window, or draws it into an off-screen picture (SDL's software renderer on
// a surface, no display needed): the game's portrait screen (WorldState's size, 1080 x 1920)
// scaled to fit, the world through the main camera (flat-shaded mesh primitives in painter's
// order, particles, object names when labels are on), then the UI draw list (images with
// sprites through SDL2_image, radial and bar fills, tints, texts through SDL2_ttf with a
// Chinese-capable font, colour runs, character spacing, the input field's caret). Its event
// pump feeds engine/input and sends the application notices; its audio player plays the
// audio sources' commands through SDL2_mixer. Screenshots are PNG files. The simulation is
// stepped by the caller; the front end only reads state, feeds input and plays sound.
//
//   auto fe = SdlFrontEnd::Create(engine, settings, &error);   // null: no display
//   each frame: fe->PumpEvents(); engine.Step(dt); fe->PlayAudio(); fe->Draw();

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"

namespace gh {

class AudioPlayer;

struct SdlFrontEndSettings {
    enum class Target { Window, Offscreen };
    Target target = Target::Window;
    // Window size, or the picture size off-screen; 0: a window that fits the display, or a
    // picture of the game's screen size.
    int width = 0;
    int height = 0;
    bool audio = true;   // open a sound device (SDL_AUDIODRIVER chooses which)
    bool events = true;  // an off-screen front end may still pump (queued) events
    std::string title = "Gearhaven";
    // The font file; empty: FontLocator's setting or standard fonts.
    std::optional<std::filesystem::path> font;
};

class SdlFrontEnd {
public:
    // nullptr with a reason in `error` when SDL cannot make the target. A window needs a
    // display: SDL's off-screen and dummy video drivers count as none unless SDL_VIDEODRIVER
    // names them.
    static std::unique_ptr<SdlFrontEnd> Create(Engine& engine, const SdlFrontEndSettings& settings,
                                               std::string* error = nullptr);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Queued window and input events into the engine (input feed, pause and quit notices).
    void PumpEvents();
    // Plays the sound commands of the frames since the last call.
    void PlayAudio();
    // Draws the current state and shows it.
    void Draw();
    // The last drawn picture as a PNG file; false (logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    bool closeRequested() const;
    bool offscreen() const;
    bool showLabels() const;
    void SetShowLabels(bool on);
    int outputWidth() const;
    int outputHeight() const;
    bool hasFont() const;
    // Off-screen: the colour of a pixel of the last picture (x from the left, y from the top).
    std::optional<Color> ReadPixel(int x, int y) const;
    // The sound player; null without a sound device.
    AudioPlayer* audio() const;

private:
    struct Impl;
    explicit SdlFrontEnd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace gh
