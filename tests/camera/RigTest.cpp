// The look-at rig, the pointer controller and the input schemes of the developer cameras.

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/DebugSetting.h"
#include "src/camera/input/InputController.h"
#include "src/camera/input/InputSchemes.h"
#include "src/camera/rig/CameraRig.h"
#include "tests/camera/CameraFixture.h"

namespace camtest {
namespace {

// Drives a look-at camera rig, a pointer controller and the input schemes that join them, through
// simulated input and frames. A test injects touches, mouse moves or keys, calls Step so the
// components see them, and then reads fields or logged events; the Step between two injections
// therefore matters. MakeRig poses the camera object before it adds and initialises the rig.
// Schemes reuses it, with a controller created first, so a drag runs from the input system through
// the controller and the scheme to the rig's look point.
class Rig : public CameraFixture {
protected:
    gh::SceneObject* rigObj = nullptr;
    gh::Camera* rigCam = nullptr;
    CameraRig* rig = nullptr;

    // The camera stands at height 20 and 20 behind the origin, so it looks down at 45 degrees from
    // a distance of about 28.3. The pose and the camera component are complete before Init runs.
    void MakeRig(bool orthographic, float size = 30.0f) {
        rigObj = gh::SceneObject::Create("RigCamera");
        rigObj->transform()->SetPosition({0.0f, 20.0f, -20.0f});
        rigObj->transform()->LookAt({0.0f, 0.0f, 0.0f});
        rigCam = rigObj->AddComponent<gh::Camera>();
        rigCam->orthographic = orthographic;
        rigCam->orthographicSize = size;
        rig = rigObj->AddComponent<CameraRig>();
        rig->Init();
    }
    // The switch outlives a test, so the override is dropped after each one, those of Schemes
    // included.
    void TearDown() override { gh::DebugSetting::Set(std::nullopt); }
};

TEST_F(Rig, SpringStretchesLogarithmicallyAndDecaysBack) {
    MakeRig(true);
    struct Case {
        bool spring;
        float ask, raw, dist;
    };
    // The limits are 15 and 40. Asking for 60 overshoots by 20 and gives 40 + log10(1 + 20), about
    // 41.32; asking for 90 gives the same, so the stretch is capped at an overshoot of 20 while
    // the raw value stays 90. Asking for 5 falls short by 10 and gives 15 - log10(11), about
    // 13.96. Without the spring both values are clamped.
    const Case cases[] = {
        {true, 60.0f, 60.0f, 40.0f + std::log10(21.0f)}, {true, 90.0f, 90.0f, 40.0f + std::log10(21.0f)},
        {true, 5.0f, 5.0f, 15.0f - std::log10(11.0f)},   {true, 25.0f, 25.0f, 25.0f},
        {false, 60.0f, 40.0f, 40.0f},                    {false, 5.0f, 15.0f, 15.0f},
    };
    for (const Case& c : cases) {
        rig->springyZoom = c.spring;
        rig->SetZoom(c.ask);
        EXPECT_NEAR(rig->rawZoomDist, c.raw, 1e-4f) << c.ask;
        EXPECT_NEAR(rig->zoomDist, c.dist, 1e-4f) << c.ask;
    }
    rig->springyZoom = true;
    rig->SetZoom(60.0f);
    float last = rig->rawZoomDist;
    // The decay may neither rise again nor swing past the limit of 40 in a single frame, and must
    // have settled within 0.01 of it after 120 frames.
    for (int i = 0; i < 120; ++i) {
        Step();
        rig->ZoomDecay();
        EXPECT_LE(rig->rawZoomDist, last);
        EXPECT_GE(rig->rawZoomDist, 40.0f);
        last = rig->rawZoomDist;
    }
    EXPECT_NEAR(rig->rawZoomDist, 40.0f, 0.01f);
}

TEST_F(Rig, OrthographicPanLimitsWidenAsTheViewZoomsIn) {
    struct Case {
        float size, limit;
    };
    // The stored bounds run from -10 to 10 in x, and the reach grows by 60 minus the size: size 10
    // gives 10 + 50 = 60, size 35 gives 10 + 25 = 35, size 60 adds nothing. The bounds themselves
    // stay at 20 wide, so the widening comes in when a pan is clamped.
    for (const Case c : {Case{10.0f, 60.0f}, Case{60.0f, 10.0f}, Case{35.0f, 35.0f}}) {
        MakeRig(true, c.size);
        Step();
        EXPECT_EQ(rig->lookBounds.x, -10.0f);
        EXPECT_EQ(rig->lookBounds.width, 20.0f);
        rig->PanTo({1000.0f, 7.0f, -1000.0f});
        EXPECT_NEAR(rig->lookPosition.x, c.limit, 1e-4f);
        EXPECT_NEAR(rig->lookPosition.z, -c.limit, 1e-4f);
        EXPECT_EQ(rig->lookPosition.y, 0.0f) << "PanTo puts the look point on the floor";
        // MakeRig overwrites the pointers, so the old rig has to go before the next case or it
        // would stay in the scene beside the new one.
        gh::Object::Destroy(rigObj);
    }
}

TEST_F(Rig, PerspectiveRigGetsNoWidening) {
    MakeRig(false, 10.0f);  // the size property means nothing to a perspective view
    rig->mapSize = {-100.0f, -100.0f, 200.0f, 200.0f};
    Step();
    const gh::Rect b = rig->lookBounds;
    EXPECT_GT(b.x, -100.0f) << "the footprint shrinks the map";
    rig->PanTo({1000.0f, 0.0f, 0.0f});
    // With no offset the pan is clamped exactly at the right edge of the bounds.
    EXPECT_EQ(rig->cameraOffest, 0.0f);
    EXPECT_NEAR(rig->lookPosition.x, b.xMax(), 1e-3f);
}

TEST_F(Rig, MissedFloorRayKeepsTheBounds) {
    MakeRig(false);
    rig->mapSize = {-100.0f, -100.0f, 200.0f, 200.0f};
    Step();
    const gh::Rect before = rig->lookBounds;
    rig->floorY = 500.0f;  // above the camera: no screen ray meets it
    rig->Init();
    // The pose is set by hand after Init so the recalculation starts from a known place: a camera
    // at height 20, 480 below the floor.
    rig->cameraPosition = {0.0f, 20.0f, -20.0f};
    rig->lookPosition = {0.0f, 0.0f, 0.0f};
    rig->RecalculateBoundingRect_RuntimeOptimize();
    EXPECT_EQ(rig->lookBounds.x, before.x);
    EXPECT_EQ(rig->lookBounds.width, before.width);
}

TEST_F(Rig, PanCameraKeepsTheHeightAndTrackingDropsAnInactiveObject) {
    MakeRig(true, 60.0f);
    rig->mapSize = {-100.0f, -100.0f, 200.0f, 200.0f};
    Step();
    // A height of 3 tells the two kinds of pan apart: PanCamera adds its offset and keeps the 3,
    // while PanTo would flatten it to the floor.
    rig->lookPosition = {0.0f, 3.0f, 0.0f};
    rig->PanCamera({1.0f, 0.0f, 2.0f});
    EXPECT_EQ(rig->lookPosition, Vec3(1.0f, 3.0f, 2.0f));

    gh::Transform* car = MakeTarget({20.0f, 0.0f, 30.0f});
    rig->TrackObject(car);
    // No frame has run yet: TrackObject moves the look point within the call.
    EXPECT_EQ(rig->lookPosition, Vec3(20.0f, 0.0f, 30.0f));
    car->SetPosition({25.0f, 0.0f, 30.0f});
    // The object moves and goes inactive before the same frame, so that frame must still read its
    // last position and only then drop the reference.
    car->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(rig->lookPosition.x, 25.0f) << "panned to once more";
    EXPECT_EQ(rig->trackingObject.Get(), nullptr);
    // lookPosition and cameraPosition are goals; the current look point and the transform approach
    // them over several frames.
    StepSeconds(3.0f);
    ExpectNear(rig->currentLookPosition, rig->lookPosition, 0.01f);
    ExpectNear(rigObj->transform()->position(), rig->cameraPosition, 0.01f);
}

// Turns controller events into strings that tests can count.
class Controller : public CameraFixture {
protected:
    InputController* ctl = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        ctl = gh::SceneObject::Create("Input")->AddComponent<InputController>();
        // The outer lambda fixes the event name and returns the handler. A touch record adds its
        // finger id and anything else adds m, so finger 2 logs tap2 and the mouse logs pressm.
        auto note = [this](const char* what) {
            return [this, what](const PointerHandle& p) {
                auto* t = dynamic_cast<TouchInfo*>(p.get());
                log.push_back(std::string(what) + (t ? std::to_string(t->touchId) : "m"));
            };
        };
        ctl->pressed.Subscribe(note("press"));
        ctl->released.Subscribe(note("release"));
        ctl->tapped.Subscribe(note("tap"));
        ctl->startedDrag.Subscribe(note("dragstart"));
        ctl->startedHold.Subscribe(note("hold"));
        ctl->pinched.Subscribe([this](const PinchInfo&) { log.push_back("pinch"); });
    }
    int Count(const std::string& e) const { return static_cast<int>(std::count(log.begin(), log.end(), e)); }
};

TEST_F(Controller, ThresholdsTapsHoldsAndFlicks) {
    EXPECT_EQ(ctl->dragThresholdTouch, 38.0f);
    // With the simulation off a finger does not press the mouse as well, so one finger leaves one
    // set of events.
    EXPECT_FALSE(input.simulateMouseWithTouches);
    // 37 pixels: no drag; one more: a drag.
    input.BeginTouch(1, {100.0f, 100.0f});
    Step();
    input.MoveTouch(1, {137.0f, 100.0f});
    Step();
    EXPECT_FALSE(ctl->touches()[0]->isDrag);
    // 138 - 100 is exactly 38, so the threshold itself already counts as a drag.
    input.MoveTouch(1, {138.0f, 100.0f});
    Step();
    EXPECT_TRUE(ctl->touches()[0]->isDrag);
    EXPECT_EQ(Count("dragstart1"), 1);
    // Flick: 1 pixel (within 2) resets, 3 pixels from zero give 2.4.
    input.MoveTouch(1, {140.0f, 100.0f});
    Step();
    // The move from 138 to 140 is 2 pixels, so a step of exactly 2 still resets the velocity.
    EXPECT_EQ(ctl->touches()[0]->flickVelocity, gh::Vec2::zero());
    input.MoveTouch(1, {143.0f, 100.0f});
    Step();
    // 3 pixels weighted by 0.8, starting from zero, make 2.4.
    EXPECT_NEAR(ctl->touches()[0]->flickVelocity.x, 2.4f, 1e-5f);
    input.EndTouch(1, {143.0f, 100.0f});
    Step();
    // A touch that became a drag ends in a release and not in a tap.
    EXPECT_EQ(Count("tap1"), 0);
    EXPECT_EQ(Count("release1"), 1);

    // A quick tap, then a still press held for a second.
    input.BeginTouch(2, {500.0f, 500.0f});
    Step();
    input.EndTouch(2, {500.0f, 500.0f});
    Step();
    EXPECT_EQ(Count("tap2"), 1);
    input.BeginTouch(3, {500.0f, 500.0f});
    Step();
    StepSeconds(1.0f);
    // The hold is reported once, although the finger stays down, and it also rules out the tap at
    // the release.
    EXPECT_EQ(Count("hold3"), 1);
    input.EndTouch(3, {500.0f, 500.0f});
    Step();
    EXPECT_EQ(Count("tap3"), 0);
}

TEST_F(Controller, MouseDragsAtAnyMovementAndPinchNeedsADraggingFinger) {
    input.MoveMouse({300.0f, 300.0f});
    input.PressMouseButton(0);
    Step();
    input.MoveMouse({301.0f, 300.0f});
    Step();
    EXPECT_TRUE(ctl->mouseButtons()[0]->isDrag);
    EXPECT_EQ(Count("dragstartm"), 1);
    input.ReleaseMouseButton(0);
    Step();

    input.BeginTouch(1, {100.0f, 100.0f});
    input.BeginTouch(2, {300.0f, 100.0f});
    Step();
    // One pixel is under the 38 a finger needs, so neither finger drags and the changed distance
    // is ignored.
    input.MoveTouch(1, {101.0f, 100.0f});
    Step();
    EXPECT_EQ(Count("pinch"), 0);
    // 100 pixels make finger 2 a drag; finger 1 need not be dragging for the pinch to start.
    input.MoveTouch(2, {400.0f, 100.0f});
    Step();
    EXPECT_EQ(Count("pinch"), 1);
}

TEST_F(Controller, RecordsOutliveTheirFingersAndLostFingersAreReleased) {
    PointerHandle kept;
    // The handler writes to a local and runs for later presses too: finger 8 replaces the record,
    // so the checks on finger 7 come first.
    ctl->pressed.Subscribe([&](const PointerHandle& p) { kept = p; });
    input.BeginTouch(7, {10.0f, 10.0f});
    Step();
    ASSERT_TRUE(kept);
    // The end carries a new position without a move before it, and the record must take it over.
    input.EndTouch(7, {20.0f, 10.0f});
    Step();
    EXPECT_EQ(kept->currentPosition, gh::Vec2(20.0f, 10.0f)) << "still readable after the end";
    EXPECT_EQ(ctl->activeTouchCount(), 0);

    // A finger that vanishes without an end (the input was reset) is released.
    input.BeginTouch(8, {10.0f, 10.0f});
    Step();
    input.ReleaseAll();
    Step();
    EXPECT_EQ(Count("release8"), 1);
    EXPECT_EQ(ctl->activeTouchCount(), 0);
}

TEST_F(Controller, SecondControllerRemovesItselfAndTouchMouseComesBack) {
    auto* second = gh::SceneObject::Create("Input2");
    second->AddComponent<InputController>();
    // The second object is gone before any frame runs, and the whole object goes, not just the
    // component, so the result of AddComponent is not kept.
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(InputController::instance(), ctl);
    gh::Object::Destroy(ctl->gameObject());
    Step();
    EXPECT_TRUE(input.simulateMouseWithTouches);
    EXPECT_EQ(InputController::instance(), nullptr);
}

class Schemes : public Rig {
protected:
    InputController* ctl = nullptr;
    FerrydaleKeyboardMouseInput* scheme = nullptr;

    void SetUp() override {
        ctl = gh::SceneObject::Create("Input")->AddComponent<InputController>();
        MakeRig(true, 30.0f);
        rig->mapSize = {-200.0f, -200.0f, 400.0f, 400.0f};
        // These factors let the view reach its goals within the frame, which the 0.05 tolerance of
        // the floor-lock check needs. The wide map keeps pans away from the bounds.
        rig->lookDampFactor = rig->movementDampFactor = 0.0001f;
        scheme = rigObj->AddComponent<FerrydaleKeyboardMouseInput>();
        scheme->cameraRig = rig;
        Step();
    }
    // A ray that misses the floor fails the test but does not stop it.
    Vec3 Floor(Vec2 p) {
        Vec3 out;
        EXPECT_TRUE(rig->FloorPoint(p, out));
        return out;
    }
};

TEST_F(Schemes, FloorLockedDragThenGlideFromItsOwnRelease) {
    const Vec2 a{540.0f, 900.0f};
    input.BeginTouch(0, a);
    Step();
    // The offset is sqrt(900 + 400), about 36.1 pixels long, against a threshold of 38.
    Vec2 p = a + Vec2{30.0f, 20.0f};  // within the drag threshold: no pan yet
    input.MoveTouch(0, p);
    Step();
    // This floor point must stay under the finger in every later frame of the drag.
    const Vec3 grabbed = Floor(p);
    for (int i = 0; i < 5; ++i) {
        p = p + Vec2{30.0f, 20.0f};
        input.MoveTouch(0, p);
        Step();
        ExpectNear(Floor(p), grabbed, 0.05f);
    }
    input.EndTouch(0, p);
    Step();
    EXPECT_TRUE(scheme->flicking());
    const Vec3 atRelease = rig->lookPosition;
    StepSeconds(1.0f);
    EXPECT_FALSE(scheme->flicking());
    EXPECT_NE(rig->lookPosition, atRelease) << "the glide went on after the release";

    // A tap of another finger does not start a glide.
    input.BeginTouch(0, {200.0f, 200.0f});
    Step();
    input.MoveTouch(0, {260.0f, 200.0f});
    Step();
    input.MoveTouch(0, {261.0f, 200.0f});  // slow: the velocity decays below the flick threshold
    Step();
    input.BeginTouch(5, {900.0f, 900.0f});
    Step();
    // Finger 0 is still down, so this release must not be taken for the end of its drag.
    input.EndTouch(5, {900.0f, 900.0f});
    Step();
    EXPECT_FALSE(scheme->flicking());
}

TEST_F(Schemes, WheelAndPinchZoomTheOrthographicSizeWithinLimits) {
    struct Case {
        float start, notches, size;
    };
    // An axis of 1 changes the size by 10: 30 goes to 20, 15 would reach 5 and stops at 10, and 55
    // would reach 65 and stops at 60.
    for (const Case c : {Case{30.0f, 10.0f, 20.0f}, Case{15.0f, 10.0f, 10.0f}, Case{55.0f, -10.0f, 60.0f}}) {
        rigCam->orthographicSize = c.start;
        input.ScrollWheel({0.0f, c.notches});  // ten notches: an axis of 1
        Step();
        EXPECT_NEAR(rigCam->orthographicSize, c.size, 1e-4f);
    }
    rigCam->orthographicSize = 40.0f;
    input.BeginTouch(1, {400.0f, 900.0f});
    input.BeginTouch(2, {600.0f, 900.0f});
    Step();
    input.MoveTouch(1, {300.0f, 900.0f});
    input.MoveTouch(2, {700.0f, 900.0f});
    Step();
    EXPECT_NEAR(rigCam->orthographicSize, 20.0f, 1e-3f) << "twice the distance: half the size";
    // Both fingers meet in one point, so the distance is zero and a plain ratio of distances would
    // have no usable value.
    input.MoveTouch(1, {500.0f, 900.0f});
    input.MoveTouch(2, {500.0f, 900.0f});
    Step();
    EXPECT_FALSE(std::isnan(rigCam->orthographicSize));
}

TEST_F(Schemes, DragStartingOnTheUiPansNothing) {
    auto* canvasObj = gh::SceneObject::Create("GUI");
    canvasObj->AddComponent<gh::Canvas>();
    auto* o = gh::SceneObject::Create("Panel", canvasObj->transform());
    auto* rt = o->AddComponent<gh::RectTransform>();
    rt->sizeDelta = {400.0f, 400.0f};
    o->AddComponent<gh::Image>();
    Step();
    const Vec3 look = rig->lookPosition;
    input.BeginTouch(0, {540.0f, 960.0f});
    Step();
    // The finger leaves the panel, but where the drag began decides.
    input.MoveTouch(0, {800.0f, 1200.0f});
    Step();
    EXPECT_EQ(rig->lookPosition, look);
}

TEST_F(Schemes, KeysPanOnlyWithTheSwitchOn) {
    gh::DebugSetting::Set(false);
    const Vec3 look = rig->lookPosition;
    input.PressKey(gh::KeyCode::A);
    Step(gh::test::TestEngine::kFrame, 10);
    EXPECT_EQ(rig->lookPosition, look);
    gh::DebugSetting::Set(true);
    // The key is still down from before, so the switch takes effect without a new press.
    Step();
    EXPECT_LT(rig->lookPosition.x, look.x);
    const Vec3 moved = rig->lookPosition;
    input.PressKey(gh::KeyCode::D);  // left and right in one frame cancel out
    Step();
    EXPECT_NEAR(rig->lookPosition.x, moved.x, 1e-4f);
}

TEST_F(Schemes, SwitcherEnablesTheLastDefaultScheme) {
    auto* o = gh::SceneObject::Create("Schemes");
    auto* a = o->AddComponent<KeyboardMouseInput>();
    auto* b = o->AddComponent<FerrydaleKeyboardMouseInput>();
    auto* sw = o->AddComponent<InputSchemeSwitcher>();
    // The switcher is added last and has chosen before any frame runs, leaving just one of the two
    // schemes enabled.
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());
    EXPECT_EQ(sw->currentScheme(), b);

    gh::LogCapture logs;
    // An object without schemes yields a log message and no crash.
    gh::SceneObject::Create("Empty")->AddComponent<InputSchemeSwitcher>();
    EXPECT_TRUE(logs.Contains("[InputSchemeSwitcher] Default scheme not set."));
}

}  // namespace
}  // namespace camtest
