// The placeholder scene run headless and through the off-screen front end, with the same
// presses and typing (fed directly, or as SDL events through the front end's pump), reaches the
// same game state after the same number of frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "app/AppModules.h"
#include "app/FixtureScene.h"
#include "app/FixtureScene.h"
#include "engine/backend_sdl/SdlFrontEnd.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"

namespace gearhaven::test {
namespace {

using namespace gh;

constexpr int kFrames = 240;
constexpr float kPictureScale = 0.5f;  // the off-screen picture is 540 x 960

// What the player does, in picture pixels, at given frames.
struct Action {
    int frame;
    enum Kind { Down, Up, Type } kind;
    int x = 0, y = 0;
    const char* text = "";
};

// Where a picture pixel's centre lies on the game's screen (what the pump computes).
Vec2 ScreenOf(int x, int y) {
    return {(static_cast<float>(x) + 0.5f) / kPictureScale,
            1920.0f - (static_cast<float>(y) + 0.5f) / kPictureScale};
}

std::string Round(float v) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(3) << (std::fabs(v) < 5e-4f ? 0.0f : v);
    return o.str();
}

// Every object of the active scene: name, active, pose, and the state of the parts that change.
void Describe(const Transform& t, std::ostringstream& out) {
    const SceneObject& o = *t.gameObject();
    Vec3 p = t.localPosition;
    Vec3 r = t.localEulerAngles();
    out << o.name << (o.activeSelf() ? "" : " (inactive)") << " pos " << Round(p.x) << "," << Round(p.y)
        << "," << Round(p.z) << " rot " << Round(r.x) << "," << Round(r.y) << "," << Round(r.z);
    if (auto* text = o.GetComponent<Text>()) out << " text '" << text->text() << "'";
    if (auto* image = o.GetComponent<Image>()) out << " fill " << Round(image->fillAmount);
    if (auto* field = o.GetComponent<InputField>()) out << " field '" << field->text() << "'";
    if (auto* ps = o.GetComponent<ParticleSystem>()) out << " particles " << ps->isPlaying();
    if (auto* station = o.GetComponent<FixtureStation>()) out << " taps " << station->taps;
    if (auto* hud = o.GetComponent<FixtureHud>()) out << " clicks " << hud->clicks;
    out << "\n";
    for (int i = 0; i < t.childCount(); ++i) Describe(*t.GetChild(i), out);
}

std::string State(Engine& engine) {
    std::ostringstream out;
    out << "frame " << engine.timeState().frameCount << " time "
        << Round(static_cast<float>(engine.timeState().time)) << "\n";
    for (SceneObject* root : engine.sceneManager().GetActiveScene()->GetRootGameObjects())
        Describe(*root->transform(), out);
    return out.str();
}

class FixtureRunTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    std::vector<Action> Script(Engine& engine) {
        // The button and the code field are in the bottom panel; the red station is in the world.
        Camera* cam = Camera::main();
        Vec3 station = cam->WorldToScreenPoint({-3, 1.6f, 2});
        int sx = static_cast<int>(station.x * kPictureScale);
        int sy = static_cast<int>((1920.0f - station.y) * kPictureScale);
        (void)engine;
        return {
            {20, Action::Down, 270, 800},      {24, Action::Up, 271, 801},   // the button
            {60, Action::Down, 270, 800},      {64, Action::Up, 270, 800},   // again
            {90, Action::Down, sx, sy},        {93, Action::Up, sx, sy},     // the station
            {120, Action::Down, 270, 875},     {122, Action::Up, 270, 875},  // the code field
            {125, Action::Type, 0, 0, "兑A1"},
        };
    }

    static std::unique_ptr<Engine> NewEngine() {
        auto engine = std::make_unique<Engine>();
        engine->SetClock(std::make_unique<FakeClock>());
        Random::InitState(99);
        RegisterAllModules(*engine);
        LoadFixtureScene(*engine);
        return engine;
    }
};

TEST_F(FixtureRunTest, HeadlessAndOffscreenRunsAgree) {
    std::string headless;
    {
        auto engine = NewEngine();
        InputSystem& in = InputSystem::Of(*engine);
        auto script = Script(*engine);
        for (int f = 1; f <= kFrames; ++f) {
            for (const Action& a : script) {
                if (a.frame != f) continue;
                Vec2 p = ScreenOf(a.x, a.y);
                if (a.kind == Action::Down) {
                    in.BeginTouch(0, p);
                } else if (a.kind == Action::Up) {
                    in.EndTouch(0, p);
                } else {
                    in.TypeText(a.text);
                }
            }
            engine->Step(1.0f / 60.0f);
        }
        headless = State(*engine);
    }

    std::string drawn;
    {
        auto engine = NewEngine();
        SdlFrontEndSettings s;
        s.target = SdlFrontEndSettings::Target::Offscreen;
        s.width = 540;
        s.height = 960;
        std::string error;
        auto fe = SdlFrontEnd::Create(*engine, s, &error);
        ASSERT_TRUE(fe) << error;
        auto script = Script(*engine);
        for (int f = 1; f <= kFrames; ++f) {
            for (const Action& a : script) {
                if (a.frame != f) continue;
                SDL_Event e{};
                if (a.kind == Action::Type) {
                    e.type = SDL_TEXTINPUT;
                    std::snprintf(e.text.text, sizeof(e.text.text), "%s", a.text);
                } else {
                    e.type = a.kind == Action::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.x = a.x;
                    e.button.y = a.y;
                }
                SDL_PushEvent(&e);
            }
            fe->PumpEvents();
            engine->Step(1.0f / 60.0f);
            fe->PlayAudio();
            fe->Draw();
        }
        drawn = State(*engine);
    }

    EXPECT_EQ(headless, drawn);
    // And the script did what it meant to, in both.
    EXPECT_NE(headless.find("clicks 2"), std::string::npos) << headless;
    EXPECT_NE(headless.find("taps 1"), std::string::npos) << headless;
    EXPECT_NE(headless.find("field '兑A1'"), std::string::npos) << headless;
    EXPECT_NE(headless.find("text '<color=#FFD700>金币 Coins</color> 200'"), std::string::npos) << headless;
    EXPECT_NE(headless.find("frame 240"), std::string::npos);
}

}  // namespace
}  // namespace gearhaven::test
