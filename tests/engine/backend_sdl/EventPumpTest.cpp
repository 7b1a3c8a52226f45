// SDL events pushed into the queue reach the engine's input and notices through the pump.
#include <vector>

#include "tests/engine/backend_sdl/FrontEndFixture.h"

namespace gh::test {
namespace {

class NoticeRecorder : public Component {
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

class Clicks : public Component {
public:
    int count = 0;
};

class EventPumpTest : public FrontEndFixture {
protected:
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event Key(bool down, SDL_Scancode code) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        return e;
    }
};

TEST_F(EventPumpTest, LeftButtonIsMouseAndTouchAtTheMappedPoint) {
    // A square picture: the portrait screen sits in the middle, 540 pixels wide, from x = 210.
    Open(960, 960);
    Push(MouseButton(true, 210 + 270, 480));
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    const Vec2 expected{541, 959};  // the pixel's centre, y from the bottom
    EXPECT_NEAR(input.touches()[0].position.x, expected.x, 0.01f);
    EXPECT_NEAR(input.touches()[0].position.y, expected.y, 0.01f);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), input.touches()[0].position);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 210 + 300;
    move.motion.y = 400;
    Push(move);
    Frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(input.mousePosition().x, 601, 0.01f);

    Push(MouseButton(false, 210 + 300, 400));
    Frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);

    // The right button is a mouse button only.
    Push(MouseButton(true, 300, 300, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(EventPumpTest, KeysTextAndWheel) {
    Open();
    Push(Key(true, SDL_SCANCODE_W));
    Push(Key(true, SDL_SCANCODE_SPACE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "码A");
    Push(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    Push(wheel);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_EQ(input.inputString(), "码A");
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, -2));

    // A held key repeating is still one press.
    SDL_Event repeat = Key(true, SDL_SCANCODE_W);
    repeat.key.repeat = 1;
    Push(repeat);
    Push(Key(false, SDL_SCANCODE_SPACE));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));

    // F3 toggles the object names.
    EXPECT_FALSE(frontEnd->showLabels());
    Push(Key(true, SDL_SCANCODE_F3));
    Frame();
    EXPECT_TRUE(frontEnd->showLabels());
}

TEST_F(EventPumpTest, FocusMinimiseAndCloseBecomeNotices) {
    auto* rec = SceneObject::Create("Rec")->AddComponent<NoticeRecorder>();
    Open();
    Push(Key(true, SDL_SCANCODE_A));
    Frame();
    ASSERT_TRUE(input.GetKey(KeyCode::A));

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // still paused: one notice
    Frame();
    EXPECT_FALSE(input.GetKey(KeyCode::A)) << "keys held when the focus went are let go";
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // still minimised
    Frame();
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Frame();
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"pause", "resume"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(frontEnd->closeRequested());
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(rec->seen.back(), "quit");
}

TEST_F(EventPumpTest, ClickOnAButtonReachesItsHandler) {
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    Image* image = MakeElement("Button", canvas->transform(), {0, -400}, {300, 120});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Open(540, 960);
    // The button spans screen x 390..690, y 500..620: picture x 195..345, y 650..710.
    Push(MouseButton(true, 270, 680));
    Frame();
    Push(MouseButton(false, 272, 682));
    Frame();
    EXPECT_EQ(clicks, 1);
    // Pressed on the button, released far away: no click.
    Push(MouseButton(true, 270, 680));
    Frame();
    Push(MouseButton(false, 270, 100));
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gh::test
