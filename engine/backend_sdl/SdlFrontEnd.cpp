#include "engine/backend_sdl/SdlFrontEnd.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/backend_sdl/AudioPlayer.h"
#include "engine/backend_sdl/EventPump.h"
#include "engine/backend_sdl/FontLocator.h"
#include "engine/backend_sdl/Painter.h"
#include "engine/backend_sdl/SdlClipboard.h"
#include "engine/backend_sdl/SpriteCache.h"
#include "engine/backend_sdl/TextPainter.h"
#include "engine/backend_sdl/UiPainter.h"
#include "engine/backend_sdl/WorldPainter.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/AudioOutput.h"
#include "engine/world/WorldState.h"

namespace gh {

namespace {

constexpr Color kBackground{0.17f, 0.19f, 0.22f, 1.0f};
constexpr float kWindowShareOfDisplay = 0.9f;  // of the usable height
constexpr Uint32 kCaretBlinkMs = 530;

// SDL_ttf and SDL_image are set up while any front end is alive.
int g_libraryUsers = 0;

bool AcquireLibraries(std::string& error) {
    if (g_libraryUsers == 0) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ++g_libraryUsers;
    return true;
}

void ReleaseLibraries() {
    if (--g_libraryUsers > 0) return;
    IMG_Quit();
    TTF_Quit();
}

}  // namespace

struct SdlFrontEnd::Impl {
    Engine& engine;
    SdlFrontEndSettings settings;
    Uint32 subsystems = 0;
    bool libraries = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    ScreenMapping mapping;
    std::unique_ptr<TextPainter> text;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<WorldPainter> world;
    std::unique_ptr<UiPainter> ui;
    std::unique_ptr<AudioPlayer> audio;
    EventPump pump;
    bool closeRequested = false;
    bool labels = false;
    bool warnedEngine = false;

    Impl(Engine& e, const SdlFrontEndSettings& s) : engine(e), settings(s), pump(e, InputSystem::Of(e)) {}

    ~Impl() {
        if (audio) {
            AudioOutput::Of(engine).SetRecording(false);
            audio.reset();
        }
        ui.reset();
        world.reset();
        sprites.reset();
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) Clipboard::Install(nullptr);
        if (window) SDL_DestroyWindow(window);
        if (libraries) ReleaseLibraries();
        if (subsystems) SDL_QuitSubSystem(subsystems);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    bool Init(std::string& error) {
        WorldState& ws = WorldState::Of(engine);
        const int screenW = ws.screenWidth();
        const int screenH = ws.screenHeight();
        InputSystem::Of(engine).SetScreenSize(screenW, screenH);

        const bool windowed = settings.target == SdlFrontEndSettings::Target::Window;
        Uint32 wanted = (windowed ? SDL_INIT_VIDEO : 0) | (windowed || settings.events ? SDL_INIT_EVENTS : 0);
        if (wanted && SDL_InitSubSystem(wanted) != 0) {
            error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        subsystems = wanted;
        if (windowed && !RealDisplay(error)) return false;
        if (!AcquireLibraries(error)) return false;
        libraries = true;

        if (windowed) {
            int w = settings.width, h = settings.height;
            if (w <= 0 || h <= 0) {
                SDL_Rect usable{0, 0, screenW / 2, screenH / 2};
                if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, screenW / 2, screenH / 2};
                h = std::min(screenH, static_cast<int>(static_cast<float>(usable.h) * kWindowShareOfDisplay));
                h = std::max(h, 160);
                w = std::max(90, h * screenW / screenH);
            }
            window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      w, h, SDL_WINDOW_RESIZABLE);
            if (!window) {
                error = std::string("SDL window: ") + SDL_GetError();
                return false;
            }
            Clipboard::Install(std::make_unique<SdlClipboard>());
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        } else {
            int w = settings.width > 0 ? settings.width : screenW;
            int h = settings.height > 0 ? settings.height : screenH;
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!surface) {
                error = std::string("SDL surface: ") + SDL_GetError();
                return false;
            }
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
        if (!renderer) {
            error = std::string("SDL renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

        std::optional<std::filesystem::path> font =
            settings.font ? settings.font : FontLocator::FindFromSettings();
        text = std::make_unique<TextPainter>(renderer, font);
        sprites = std::make_unique<SpriteCache>(renderer, &Resources::Of(engine));
        world = std::make_unique<WorldPainter>(*text);
        ui = std::make_unique<UiPainter>(*sprites, *text);

        if (settings.audio) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
                subsystems |= SDL_INIT_AUDIO;
                audio = AudioPlayer::Open();
            } else {
                Log::Warning(std::string("audio: ") + SDL_GetError() + "; the game runs silent");
            }
            if (audio) AudioOutput::Of(engine).SetRecording(true);
        }
        UpdateMapping();
        return true;
    }

    // SDL falls back to video drivers that show nothing; unless asked for by name they do
    // not count as a display.
    static bool RealDisplay(std::string& error) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (asked && *asked) return true;
        for (const char* blind : {"offscreen", "dummy", "evdev"}) {
            if (driver && SDL_strcmp(driver, blind) == 0) {
                error = std::string("no display; SDL found only its '") + driver + "' video driver";
                return false;
            }
        }
        return true;
    }

    float WindowScale() const {
        if (!window) return 1.0f;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return ww > 0 ? static_cast<float>(mapping.outputWidth) / static_cast<float>(ww) : 1.0f;
    }

    void UpdateMapping() {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        const WorldState& ws = WorldState::Of(engine);
        mapping = ScreenMapping::Fit(ws.screenWidth(), ws.screenHeight(), ow, oh);
    }

    void Render() {
        UpdateMapping();
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect screen{
            static_cast<int>(std::lround(mapping.offsetX)), static_cast<int>(std::lround(mapping.offsetY)),
            static_cast<int>(std::lround(static_cast<float>(mapping.screenWidth) * mapping.scale)),
            static_cast<int>(std::lround(static_cast<float>(mapping.screenHeight) * mapping.scale))};
        SDL_RenderSetClipRect(renderer, &screen);
        Painter painter{renderer, mapping};
        painter.FillRect({static_cast<float>(screen.x), static_cast<float>(screen.y),
                          static_cast<float>(screen.w), static_cast<float>(screen.h)},
                         ToSdlColor(kBackground));
        if (Engine::CurrentOrNull() == &engine) {
            world->Draw(painter, labels);
        } else if (!warnedEngine) {
            warnedEngine = true;
            Log::Warning("front end: its engine is not the current one; the world is not drawn");
        }
        if (auto* uiSystem = engine.FindModule<UiSystem>()) {
            bool caret = !window || (SDL_GetTicks() / kCaretBlinkMs) % 2 == 0;
            ui->Draw(painter, uiSystem->drawList(), caret);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }
};

SdlFrontEnd::SdlFrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlFrontEnd::~SdlFrontEnd() = default;

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(Engine& engine, const SdlFrontEndSettings& settings,
                                                 std::string* error) {
    auto impl = std::make_unique<Impl>(engine, settings);
    std::string why;
    if (!impl->Init(why)) {
        if (error) *error = why;
        return nullptr;
    }
    return std::unique_ptr<SdlFrontEnd>(new SdlFrontEnd(std::move(impl)));
}

void SdlFrontEnd::PumpEvents() {
    if (!(impl_->subsystems & SDL_INIT_EVENTS)) return;
    EventPump::Result r = impl_->pump.Pump(impl_->mapping, impl_->WindowScale());
    if (r.quit) impl_->closeRequested = true;
    if (r.toggleLabels) impl_->labels = !impl_->labels;
    if (r.resized) impl_->UpdateMapping();
}

void SdlFrontEnd::PlayAudio() {
    if (!impl_->audio) return;
    impl_->audio->Apply(AudioOutput::Of(impl_->engine).TakeCommands());
    impl_->audio->Refresh();
}

void SdlFrontEnd::Draw() {
    impl_->Render();
    SDL_RenderPresent(impl_->renderer);
}

bool SdlFrontEnd::SaveScreenshot(const std::filesystem::path& file) const {
    SDL_Surface* picture = impl_->surface;
    SDL_Surface* read = nullptr;
    if (!picture) {
        impl_->Render();  // the window's back buffer is gone once shown: draw it again
        int w = impl_->mapping.outputWidth, h = impl_->mapping.outputHeight;
        read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (read && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels,
                                         read->pitch) != 0) {
            SDL_FreeSurface(read);
            read = nullptr;
        }
        picture = read;
    }
    bool ok = picture && IMG_SavePNG(picture, file.c_str()) == 0;
    if (!ok) Log::Error("screenshot: " + file.string() + " cannot be written: " + IMG_GetError());
    if (read) SDL_FreeSurface(read);
    return ok;
}

bool SdlFrontEnd::closeRequested() const {
    return impl_->closeRequested;
}
bool SdlFrontEnd::offscreen() const {
    return impl_->surface != nullptr;
}
bool SdlFrontEnd::showLabels() const {
    return impl_->labels;
}
void SdlFrontEnd::SetShowLabels(bool on) {
    impl_->labels = on;
}
int SdlFrontEnd::outputWidth() const {
    return impl_->mapping.outputWidth;
}
int SdlFrontEnd::outputHeight() const {
    return impl_->mapping.outputHeight;
}
bool SdlFrontEnd::hasFont() const {
    return impl_->text && impl_->text->hasFont();
}
AudioPlayer* SdlFrontEnd::audio() const {
    return impl_->audio.get();
}

std::optional<Color> SdlFrontEnd::ReadPixel(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return std::nullopt;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

}  // namespace gh
