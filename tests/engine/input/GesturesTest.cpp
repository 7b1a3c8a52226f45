// The touch-gesture recogniser from scripted fingers and from the mouse.

#include <string>
#include <vector>

#include "engine/input/Gestures.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace gh::test {
namespace {

class GesturesTest : public EngineFixture {
protected:
    InputSystem& input = InputSystem::Of(engine);
    Gestures& g = Gestures::Of(engine);
    std::vector<std::string> log;
    std::vector<Gesture> last;
    SceneObject* box = nullptr;

    void SetUp() override {
        box = SceneObject::Create("Box");
        // A pretend world: the box is under the left half of the screen.
        Gestures::SetPicker([this](Vec2 p) { return p.x < 540.0f ? box : nullptr; });
        auto note = [this](const char* what) {
            return [this, what](const Gesture& e) {
                log.push_back(what);
                last.push_back(e);
            };
        };
        g.onDragStart.Add(nullptr, note("dragstart"));
        g.onDrag.Add(nullptr, note("drag"));
        g.onDragEnd.Add(nullptr, note("dragend"));
        g.onSwipeStart.Add(nullptr, note("swipestart"));
        g.onSwipe.Add(nullptr, note("swipe"));
        g.onSwipeEnd.Add(nullptr, note("swipeend"));
        g.onSimpleTap.Add(nullptr, note("tap"));
        g.onTouchUp.Add(nullptr, note("up"));
        g.onTouchUp2Fingers.Add(nullptr, note("up2"));
        g.onPinch.Add(nullptr, note("pinch"));
        g.onPinchIn.Add(nullptr, note("pinchin"));
        g.onPinchOut.Add(nullptr, note("pinchout"));
        g.onPinchEnd.Add(nullptr, note("pinchend"));
        g.onTwist.Add(nullptr, note("twist"));
        g.onTwistEnd.Add(nullptr, note("twistend"));
    }
    void TearDown() override { Gestures::SetPicker({}); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(log.begin(), log.end(), e)); }
    const Gesture& Last(const std::string& e) const {
        for (std::size_t i = log.size(); i-- > 0;)
            if (log[i] == e) return last[i];
        static Gesture none;
        return none;
    }
};

TEST_F(GesturesTest, OneFingerTapsDragsOnObjectsAndSwipesElsewhere) {
    input.BeginTouch(1, {100.0f, 100.0f});
    Step();
    input.MoveTouch(1, {105.0f, 100.0f});  // under the threshold
    Step();
    input.EndTouch(1, {105.0f, 100.0f});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "up"}));
    EXPECT_EQ(Last("tap").pickedObject, box);

    log.clear();
    last.clear();
    input.BeginTouch(1, {100.0f, 100.0f});
    Step();
    input.MoveTouch(1, {130.0f, 100.0f});
    Step();
    input.MoveTouch(1, {150.0f, 110.0f});
    Step();
    input.EndTouch(1, {150.0f, 110.0f});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"dragstart", "drag", "drag", "dragend", "up"}));
    EXPECT_EQ(Last("drag").deltaPosition, Vec2(20.0f, 10.0f));
    EXPECT_EQ(Last("dragend").deltaPosition, Vec2(20.0f, 10.0f)) << "the end reports the last step";

    log.clear();
    last.clear();
    input.BeginTouch(2, {800.0f, 800.0f});
    Step();
    input.MoveTouch(2, {800.0f, 700.0f});
    Step();
    input.EndTouch(2, {800.0f, 700.0f});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"swipestart", "swipe", "swipeend", "up"}));
    EXPECT_EQ(Last("swipe").swipe, SwipeDirection::Down);
}

TEST_F(GesturesTest, TwoFingersPinchAndTwistWithSwitches) {
    input.BeginTouch(1, {400.0f, 960.0f});
    input.BeginTouch(2, {600.0f, 960.0f});
    Step();
    input.MoveTouch(1, {350.0f, 960.0f});
    input.MoveTouch(2, {650.0f, 960.0f});
    Step();
    EXPECT_EQ(Count("pinch"), 1);
    EXPECT_EQ(Count("pinchout"), 1);
    EXPECT_FLOAT_EQ(Last("pinch").deltaPinch, 100.0f);
    EXPECT_EQ(Count("swipe"), 0) << "two fingers do not swipe";

    // A quarter turn anticlockwise about the middle.
    input.MoveTouch(1, {500.0f, 810.0f});
    input.MoveTouch(2, {500.0f, 1110.0f});
    Step();
    EXPECT_NEAR(Last("twist").twistAngle, 90.0f, 1e-3f);

    g.enablePinch = false;
    g.enableTwist = false;
    input.MoveTouch(1, {500.0f, 860.0f});
    Step();
    EXPECT_EQ(Count("pinch"), 1);
    EXPECT_EQ(Count("twist"), 1);
    g.enablePinch = g.enableTwist = true;

    input.EndTouch(1, {500.0f, 860.0f});
    Step();
    EXPECT_EQ(Count("pinchend"), 1);
    EXPECT_EQ(Count("twistend"), 1);
    EXPECT_EQ(Count("tap"), 0);
    input.EndTouch(2, {500.0f, 1110.0f});
    Step();
    EXPECT_EQ(Count("up"), 2);
    EXPECT_EQ(Count("up2"), 1);
}

TEST_F(GesturesTest, MouseStandsInForFingers) {
    input.MoveMouse({800.0f, 800.0f});
    input.PressMouseButton(0);
    Step();
    input.MoveMouse({800.0f, 900.0f});
    Step();
    input.ReleaseMouseButton(0);
    Step();
    EXPECT_EQ(Count("swipestart"), 1);
    EXPECT_EQ(Count("swipeend"), 1);

    input.ScrollWheel({0.0f, -2.0f});
    Step();
    EXPECT_EQ(Count("pinchin"), 1);
    EXPECT_FLOAT_EQ(Last("pinch").deltaPinch, -80.0f);
    Step();
    EXPECT_EQ(Count("pinchend"), 1);

    input.PressMouseButton(1);
    Step();
    input.MoveMouse({820.0f, 900.0f});
    Step();
    input.ReleaseMouseButton(1);
    Step();
    EXPECT_FLOAT_EQ(Last("twist").twistAngle, -10.0f);
    EXPECT_EQ(Count("twistend"), 1);

    input.PressMouseButton(0);
    Step();
    input.ReleaseMouseButton(0);
    Step();
    EXPECT_EQ(Count("tap"), 1);
}

TEST_F(GesturesTest, SwitchedOffAndOwnersGone) {
    Gestures::SetEnabled(false);
    input.BeginTouch(1, {100.0f, 100.0f});
    Step();
    input.EndTouch(1, {100.0f, 100.0f});
    Step();
    EXPECT_TRUE(log.empty());
    Gestures::SetEnabled(true);

    auto* owner = SceneObject::Create("Owner");
    int calls = 0;
    g.onSimpleTap.Add(owner, [&](const Gesture&) { ++calls; });
    Object::Destroy(owner);
    input.BeginTouch(2, {100.0f, 100.0f});
    Step();
    input.EndTouch(2, {100.0f, 100.0f});
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Count("tap"), 1);
}

TEST(SwipeDirectionTest, EightSectors) {
    EXPECT_EQ(Gestures::DirectionOf({1, 0}), SwipeDirection::Right);
    EXPECT_EQ(Gestures::DirectionOf({-1, 0}), SwipeDirection::Left);
    EXPECT_EQ(Gestures::DirectionOf({0, 1}), SwipeDirection::Up);
    EXPECT_EQ(Gestures::DirectionOf({-1, -1}), SwipeDirection::DownLeft);
    EXPECT_EQ(Gestures::DirectionOf({0, 0}), SwipeDirection::None);
}

}  // namespace
}  // namespace gh::test
