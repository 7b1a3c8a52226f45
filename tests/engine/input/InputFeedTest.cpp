#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace gh {
namespace {

class InputFeedTest : public test::EngineFixture {
protected:
    InputSystem& in = InputSystem::Of(engine);

    // "D" pressed this frame, "H" held, "U" released this frame, "-" none.
    static std::string KeyState(KeyCode k) {
        if (Input::GetKeyDown(k)) return Input::GetKey(k) ? "D" : "D?";
        if (Input::GetKeyUp(k)) return Input::GetKey(k) ? "U?" : "U";
        return Input::GetKey(k) ? "H" : "-";
    }
};

TEST_F(InputFeedTest, FedEventsBecomeStateAtTheNextFrame) {
    in.PressKey(KeyCode::Space);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "nothing changes before the frame step";
    Step();
    EXPECT_EQ(KeyState(KeyCode::Space), "D");
    Step();
    EXPECT_EQ(KeyState(KeyCode::Space), "H");
    in.ReleaseKey(KeyCode::Space);
    Step();
    EXPECT_EQ(KeyState(KeyCode::Space), "U");
    Step();
    EXPECT_EQ(KeyState(KeyCode::Space), "-");
}

// Presses and releases fed between two frames never cancel out: each edge gets its frame.
TEST_F(InputFeedTest, QuickPressesAreSpreadOverFrames) {
    struct Case {
        std::string name;
        std::vector<bool> feed;  // true press, false release
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {"press and release", {true, false}, {"D", "U", "-"}},
        {"two taps", {true, false, true, false}, {"D", "U", "D", "U", "-"}},
        {"repeated press", {true, true, false}, {"D", "U", "-"}},
        {"release without press", {false}, {"-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool press : c.feed) press ? in.PressKey(KeyCode::W) : in.ReleaseKey(KeyCode::W);
        for (const auto& want : c.frames) {
            Step();
            EXPECT_EQ(KeyState(KeyCode::W), want);
        }
        EXPECT_EQ(in.pendingEvents(), 0u);
    }
}

TEST_F(InputFeedTest, MouseButtonsPositionAndWheel) {
    in.MoveMouse({10, 20});
    in.PressMouseButton(1);
    in.ScrollWheel({0, 1});
    in.ScrollWheel({0, 2});
    Step();
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    EXPECT_TRUE(Input::anyKey()) << "a held mouse button counts";

    in.MoveMouse({15, 18});
    in.ReleaseMouseButton(1);
    Step();
    EXPECT_EQ(in.mouseDelta(), Vec2(5, -2));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f) << "the wheel counts one frame";

    Step();
    EXPECT_EQ(in.mouseDelta(), Vec2(0, 0));
    EXPECT_FALSE(Input::GetMouseButtonDown(7)) << "untracked buttons read as up";
}

TEST_F(InputFeedTest, UnknownAxisReadsZeroAndIsLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Mouse Wobble"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Wobble"), 0.0f);
    EXPECT_EQ(log.Count("Mouse Wobble"), 1);
}

TEST_F(InputFeedTest, TouchPhasesFromBeginToEnd) {
    in.simulateMouseWithTouches = false;
    in.BeginTouch(3, {100, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    in.MoveTouch(3, {104, 97});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(4, -3));

    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    in.EndTouch(3, {110, 97});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(110, 97));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(6, 0));

    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "simulation was off";
}

TEST_F(InputFeedTest, ATapBetweenTwoFramesIsSeenWholeAndFingersKeepTheirOrder) {
    in.simulateMouseWithTouches = false;
    in.BeginTouch(5, {1, 1});
    in.BeginTouch(2, {9, 9});
    in.MoveTouch(5, {3, 1});  // folded into the Began frame
    in.EndTouch(5, {3, 1});
    in.BeginTouch(5, {50, 50});  // the same finger again, after its end
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(3, 1));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(50, 50));
}

TEST_F(InputFeedTest, FirstFingerDrivesTheMouseWhileSimulating) {
    in.BeginTouch(0, {200, 300});
    in.BeginTouch(1, {600, 700});  // a second finger does not
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(200, 300));
    in.MoveTouch(1, {610, 700});
    in.MoveTouch(0, {220, 300});
    Step();
    EXPECT_EQ(Input::mousePosition(), Vec2(220, 300));
    in.EndTouch(0, {230, 300});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(230, 300));
}

TEST_F(InputFeedTest, TypedTextLastsOneFrame) {
    in.TypeText("ab");
    in.TypeText("兑换");
    Step();
    EXPECT_EQ(Input::inputString(), "ab兑换");
    Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputFeedTest, ReleaseAllLetsGoOfEverything) {
    in.simulateMouseWithTouches = false;
    in.PressKey(KeyCode::A);
    in.PressMouseButton(0);
    in.BeginTouch(4, {5, 5});
    in.ReleaseAll();
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::A)) << "presses of this frame are kept";
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Step();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFeedTest, ScreenSize) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    in.SetScreenSize(720, 1280);
    EXPECT_EQ(Screen::size(), Vec2(720, 1280)) << "applies at once";
    LogCapture log;
    in.SetScreenSize(0, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_TRUE(log.Contains("ignored"));
}

TEST(InputWithoutModule, ReadsAsIdle) {
    Engine engine;
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Screen::width(), kDefaultScreenWidth);
    LogCapture log;
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(log.Contains("no touch 0"));
}

}  // namespace
}  // namespace gh
