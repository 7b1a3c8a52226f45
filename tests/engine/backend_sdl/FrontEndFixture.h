#pragma once
// An engine with the world and UI and an off-screen front end that draws into a picture
// (SDL's software renderer, no display) and pumps events pushed into SDL's queue. Sound goes
// to SDL's dummy driver, never to a real device.

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend_sdl/SdlFrontEnd.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"
#include "tests/support/EngineFixture.h"

namespace gh::test {

class FrontEndFixture : public EngineFixture {
protected:
    FrontEndFixture() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RegisterWorldTypes(registry);
        RegisterUiTypes(registry);
        RegisterWorldAssetKinds(resources);
        RegisterUiAssetKinds(resources);
    }

    // A picture of `w` x `h` pixels (the game's screen is 1080 x 1920).
    SdlFrontEnd& Open(int w = 540, int h = 960, bool audio = false) {
        SdlFrontEndSettings s;
        s.target = SdlFrontEndSettings::Target::Offscreen;
        s.width = w;
        s.height = h;
        s.audio = audio;
        std::string error;
        frontEnd = SdlFrontEnd::Create(engine, s, &error);
        if (!frontEnd) ADD_FAILURE() << "no off-screen front end: " << error;
        return *frontEnd;
    }

    // A centred-anchor UI element at `pos` from the canvas centre.
    template <class G = Image>
    static G* MakeElement(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
        auto* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return o->AddComponent<G>();
    }

    static void Push(const SDL_Event& e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    static SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    // A frame as the app runs it: events in, the step, sound out, the picture.
    void Frame() {
        frontEnd->PumpEvents();
        Step();
        frontEnd->PlayAudio();
        frontEnd->Draw();
    }

    InputSystem& input = InputSystem::Of(engine);
    std::unique_ptr<SdlFrontEnd> frontEnd;
};

}  // namespace gh::test
