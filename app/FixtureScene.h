#pragma once
// The placeholder scene "Fixture", built in code: a small factory floor seen from above (a
// station that plays a sound and sparks when tapped, a spinning station, a car body rolling
// along the line, a lamp) and a canvas (a title in Chinese and English, a sprite badge, a
// progress ring and bar, a coin counter, a button that counts taps and clicks, a code field).
// It shows what the front end draws until the game's own scenes take over, and it is the
// fixture of the app's tests.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/AudioSource.h"
#include "engine/world/WorldPointer.h"

namespace gearhaven {

inline constexpr const char* kFixtureSceneName = "Fixture";
inline constexpr const char* kFixtureClickSound = "fixture/click";
inline constexpr const char* kFixtureBadgeSprite = "fixture/badge";

// Turns its object about the vertical axis on game time.
class FixtureSpinner : public gh::Component {
public:
    float degreesPerSecond = 45.0f;
    void Update() override;
};

// Moves its object back and forth along Z between two points on game time.
class FixtureMover : public gh::Component {
public:
    float fromZ = -5.0f;
    float toZ = 5.0f;
    float unitsPerSecond = 2.0f;
    void Update() override;

private:
    float direction_ = 1.0f;
};

// A station that answers taps: sparks, a click sound and a log line.
class FixtureStation : public gh::Component, public gh::IWorldPointerClickHandler {
public:
    int taps = 0;
    void OnPointerClick(const gh::WorldPointerEvent& event) override;
};

// The canvas's behaviour: the ring and the bar show the time, the button counts clicks.
class FixtureHud : public gh::Component {
public:
    gh::Ref<gh::Image> ring;
    gh::Ref<gh::Slider> progress;
    gh::Ref<gh::Text> coins;
    gh::Ref<gh::Text> buttonLabel;
    gh::Ref<gh::AudioSource> sound;
    int clicks = 0;

    void Click();
    void Update() override;
    static std::string CoinsText(int clicks);
};

// Makes the scene known to the engine's scene manager.
void AddFixtureScene(gh::Engine& engine);
// Adds it and loads it now.
void LoadFixtureScene(gh::Engine& engine);

}  // namespace gearhaven
