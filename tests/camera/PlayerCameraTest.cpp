// The player's own camera moves: dragging the ground, the wheel and two-finger zoom, with the
// live camera's clamp running as in the game.

#include <cmath>
#include <string>

#include "tests/camera/CameraFixture.h"

namespace camtest {
namespace {

// Counts taps on its world object.
class TapCounter : public gh::Component, public gh::IWorldPointerClickHandler {
public:
    int taps = 0;
    void OnPointerClick(const gh::WorldPointerEvent&) override { ++taps; }
};

class PlayerCamera : public CameraFixture {
protected:
    void SetUp() override {
        MakeScene(9);
        Step();
    }

    enum class Source { Finger, Mouse };
    // The mouse is moved before its button is pressed, so the press lands at `p` and not where the
    // pointer was left. The Step lets the game see the press in a frame of its own, before any
    // move.
    void Down(Source s, Vec2 p) {
        if (s == Source::Finger) {
            input.BeginTouch(0, p);
        } else {
            input.MoveMouse(p);
            input.PressMouseButton(0);
        }
        Step();
    }
    void MoveTo(Source s, Vec2 p) {
        if (s == Source::Finger)
            input.MoveTouch(0, p);
        else
            input.MoveMouse(p);
        Step();
    }
    // The release is reported at `p` for both sources, so a test passes its last position again to
    // avoid adding a further move.
    void Up(Source s, Vec2 p) {
        if (s == Source::Finger) {
            input.EndTouch(0, p);
        } else {
            input.MoveMouse(p);
            input.ReleaseMouseButton(0);
        }
        Step();
    }

    // A button-like screen element covering `p` (100 x 100 pixels).
    void MakeButton(Vec2 p) {
        auto* canvasObj = gh::SceneObject::Create("GUI");
        canvasObj->AddComponent<gh::Canvas>();
        auto* o = gh::SceneObject::Create("Btn", canvasObj->transform());
        auto* rt = o->AddComponent<gh::RectTransform>();
        rt->sizeDelta = {100.0f, 100.0f};
        // Anchored positions count from the middle of the 1080 x 1920 screen, while `p` counts
        // from its corner: {540, 300} becomes {0, -660}.
        rt->SetAnchoredPosition({p.x - 540.0f, p.y - 960.0f});
        o->AddComponent<gh::Image>();
        o->AddComponent<gh::Button>();
    }
};

TEST_F(PlayerCamera, DragKeepsTheGroundPointUnderThePointer) {
    for (Source s : {Source::Finger, Source::Mouse}) {
        SCOPED_TRACE(s == Source::Finger ? "finger" : "mouse");
        const Vec2 press{540.0f, 960.0f};
        // The ground point is taken before the press and anew for each source, because the mouse
        // round starts where the finger round left the camera.
        const Vec3 grabbed = Ground(press);
        Down(s, press);
        for (Vec2 p : {Vec2{560.0f, 990.0f}, Vec2{700.0f, 1200.0f}, Vec2{300.0f, 800.0f}, Vec2{420.0f, 1100.0f}}) {
            MoveTo(s, p);
            EXPECT_TRUE(drag->dragging());
            // Checked after every move and not only at the end, so a view that lags a frame behind
            // the pointer fails. The height stays at 100 because a drag only slides the camera.
            ExpectNear(Ground(p), grabbed, 0.01f);
            EXPECT_EQ(CamPos().y, 100.0f);
        }
        Up(s, {420.0f, 1100.0f});
        EXPECT_FALSE(drag->pressed());
        const Vec3 after = CamPos();
        StepSeconds(1.0f);
        ExpectNear(CamPos(), after);  // inside the bounds nothing pulls the view
    }
}

TEST_F(PlayerCamera, SmallPressStaysATap) {
    const Vec2 press{540.0f, 960.0f};
    auto* box = gh::SceneObject::Create("Station");
    // The box stands on the ground point under the press, so the pointer hits it and a tap can be
    // counted.
    box->transform()->SetPosition(Ground(press));
    box->transform()->localScale = {3.0f, 3.0f, 3.0f};
    box->AddComponent<gh::BoxCollider>();
    auto* counter = box->AddComponent<TapCounter>();

    const Vec3 start = CamPos();
    Down(Source::Finger, press);
    // The move is √(25 + 16), about 6.4 pixels long, so the press still counts as a tap: the
    // camera stays and the object gets its click on release.
    MoveTo(Source::Finger, press + Vec2{5.0f, 4.0f});  // under the 10-pixel threshold
    EXPECT_FALSE(drag->dragging());
    Up(Source::Finger, press + Vec2{5.0f, 4.0f});
    EXPECT_EQ(CamPos(), start);
    EXPECT_EQ(counter->taps, 1);

    // A real drag over the same object is no tap.
    Down(Source::Finger, press);
    MoveTo(Source::Finger, press + Vec2{80.0f, 0.0f});
    Up(Source::Finger, press + Vec2{80.0f, 0.0f});
    EXPECT_NE(CamPos(), start);
    EXPECT_EQ(counter->taps, 1);
}

TEST_F(PlayerCamera, DragStartingOnAButtonDoesNotPan) {
    const Vec2 press{540.0f, 300.0f};
    MakeButton(press);
    Step();
    const Vec3 start = CamPos();
    Down(Source::Finger, press);
    // Both moves are already off the button, which covers x 490 to 590 and y 250 to 350. What
    // counts is where the press began, so leaving the button does not start a pan.
    MoveTo(Source::Finger, {700.0f, 900.0f});
    MoveTo(Source::Finger, {900.0f, 1400.0f});
    EXPECT_FALSE(drag->pressed());
    Up(Source::Finger, {900.0f, 1400.0f});
    EXPECT_EQ(CamPos(), start);
}

TEST_F(PlayerCamera, DragOutsideTheBoundsIsPulledBack) {
    const Vec2 press{540.0f, 200.0f};
    Down(Source::Finger, press);
    // Drag the ground far up the screen: the camera runs off the near (bottom) edge.
    for (int i = 1; i <= 20; ++i) MoveTo(Source::Finger, {540.0f, 200.0f + 80.0f * static_cast<float>(i)});
    Up(Source::Finger, {540.0f, 1800.0f});
    // The drag covers 20 × 80 = 1600 pixels and may leave the bounds while the finger is down.
    // These 15 seconds give the live camera time to bring the view back.
    StepSeconds(15.0f);
    // {0, 0} is the bottom left corner of the view, the edge the drag pushed out; 0.1 allows for a
    // pull that slows as it nears the bound.
    EXPECT_GE(GroundVp({0.0f, 0.0f}).z, ctrl->curBounds().min().z - 0.1f);
}

// Positive notches zoom in. Each one multiplies the size by 0.9 and each negative one divides by
// it: 20 becomes 18 or about 22.2.
struct WheelCase {
    float startZoom, notches, zoom;
};

TEST_F(PlayerCamera, WheelZoomsTowardsTheCursorWithinTheLimits) {
    // The wheel's limits are 10 and 40: thirty notches from 20 would give about 0.85 or 472 and
    // stop there. A size of 60 is already past the limit, so zooming out leaves it alone, while
    // zooming in goes on from it, 60 × 0.9 = 54, without a jump to 40.
    const WheelCase cases[] = {
        {20.0f, 1.0f, 18.0f},     {20.0f, -1.0f, 20.0f / 0.9f}, {20.0f, 30.0f, 10.0f},
        {20.0f, -30.0f, 40.0f},   {10.0f, 1.0f, 10.0f},         {40.0f, -1.0f, 40.0f},
        {60.0f, -1.0f, 60.0f},    {60.0f, 1.0f, 54.0f},  // set outside the limits by a jump
    };
    const Vec2 cursor{800.0f, 1300.0f};
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.startZoom) + " by " + std::to_string(c.notches));
        pinch->SetZoom(c.startZoom);
        // Each case starts from the same pose, since zooming towards the cursor also shifts the
        // camera.
        camObj->transform()->SetPosition({0.0f, 100.0f, -100.0f});
        Step();
        input.MoveMouse(cursor);
        Step();
        // Read once the cursor is in place but before the wheel turns, so that only the zoom can
        // move this point.
        const Vec3 under = Ground(cursor);
        input.ScrollWheel({0.0f, c.notches});
        Step();
        EXPECT_NEAR(pinch->zoom, c.zoom, 1e-3f);
        EXPECT_EQ(cam->orthographicSize, pinch->zoom);
        ExpectNear(Ground(cursor), under, 0.01f);
        Step(gh::test::TestEngine::kFrame, 10);
        EXPECT_NEAR(pinch->zoom, c.zoom, 1e-3f) << "the live camera does not pull the zoom back";
    }
}

TEST_F(PlayerCamera, WheelOverAScreenElementDoesNotZoom) {
    const Vec2 cursor{540.0f, 300.0f};
    MakeButton(cursor);
    // The pointer gets a frame over the button before the wheel turns, so the scroll is judged at
    // that place.
    input.MoveMouse(cursor);
    Step();
    input.ScrollWheel({0.0f, 2.0f});
    Step();
    EXPECT_EQ(pinch->zoom, 20.0f);
}

TEST_F(PlayerCamera, PinchZoomsAboutTheFingersMidpoint) {
    input.BeginTouch(1, {440.0f, 960.0f});
    input.BeginTouch(2, {640.0f, 960.0f});
    Step();
    const Vec2 mid{540.0f, 960.0f};
    const Vec3 under = Ground(mid);
    input.MoveTouch(1, {340.0f, 960.0f});
    input.MoveTouch(2, {740.0f, 960.0f});
    Step();
    // The gap grows from 200 to 400 pixels, so the size is 20 × 200 / 400 = 10. The midpoint stays
    // at x 540, so the ground under it must stay too.
    EXPECT_NEAR(pinch->zoom, 10.0f, 1e-3f) << "fingers twice as far apart: half the size";
    ExpectNear(Ground(mid), under, 0.01f);
    EXPECT_FALSE(drag->dragging()) << "two fingers do not drag";

    // Back together; the limits hold.
    input.MoveTouch(1, {500.0f, 960.0f});
    input.MoveTouch(2, {580.0f, 960.0f});
    Step();
    // The gap is now 80 pixels, which would give 20 × 200 / 80 = 50; the upper limit holds it at
    // 40.
    EXPECT_NEAR(pinch->zoom, 40.0f, 1e-3f);
}

TEST_F(PlayerCamera, FingersTogetherChangeNothing) {
    input.BeginTouch(1, {540.0f, 960.0f});
    input.BeginTouch(2, {540.0f, 960.0f});
    Step();
    // Both fingers move alike, so the gap is zero before and after and the ratio would be 0 / 0.
    // The zoom must keep its value and the camera position must not become NaN.
    input.MoveTouch(1, {541.0f, 960.0f});
    input.MoveTouch(2, {541.0f, 960.0f});
    Step();
    EXPECT_EQ(pinch->zoom, 20.0f);
    EXPECT_FALSE(std::isnan(CamPos().x));
}

TEST_F(PlayerCamera, DragGoesOnWithTheFingerLeftAfterAPinch) {
    input.BeginTouch(1, {440.0f, 960.0f});
    input.BeginTouch(2, {640.0f, 960.0f});
    Step();
    input.EndTouch(2, {640.0f, 960.0f});
    Step();
    input.MoveTouch(1, {445.0f, 960.0f});
    Step();
    // The point is taken after the first small move, once the drag has passed to the remaining
    // finger. That move is 5 pixels, below the 10-pixel threshold, yet dragging is already true:
    // the finger need not cross the threshold again after a pinch.
    const Vec3 grabbed = Ground({445.0f, 960.0f});
    EXPECT_TRUE(drag->dragging());
    input.MoveTouch(1, {500.0f, 1000.0f});
    Step();
    ExpectNear(Ground({500.0f, 1000.0f}), grabbed, 0.01f);
}

}  // namespace
}  // namespace camtest
