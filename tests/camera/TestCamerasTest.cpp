// The touch orbit camera and the developers' test cameras.

#include <cmath>

#include "engine/input/Gestures.h"
#include "src/camera/testcams/TestCameras.h"
#include "src/camera/touch/CameraTouchCtrl.h"
#include "tests/camera/CameraFixture.h"

namespace camtest {
namespace {

// Checks a touch orbit camera and several developer test cameras by feeding them input and reading
// their goals, transforms and materials. Make creates the target object, then the tagged camera,
// and runs one frame so the controller starts from the finished pose. The other tests build their
// own cameras, and some pass gestures straight to the handlers instead of going through the input
// system.
class TouchOrbit : public CameraFixture {
protected:
    gh::SceneObject* o = nullptr;
    gh::Camera* c = nullptr;
    CameraTouchCtrl* ctl = nullptr;

    void Make(bool ortho) {
        gh::SceneObject::Create("Main Camera Target");
        o = gh::SceneObject::Create("Main Camera");
        o->tag = gh::Camera::kMainCameraTag;
        o->transform()->SetPosition({0.0f, 10.0f, -10.0f});
        o->transform()->LookAt({0.0f, 0.0f, 0.0f});
        c = o->AddComponent<gh::Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 20.0f;
        ctl = o->AddComponent<CameraTouchCtrl>();
        Step();
    }
};

TEST_F(TouchOrbit, PitchStaysInRangeAndSpreadingZoomsIn) {
    Make(false);
    // The starting distance comes from the pose: 10 up and 10 back give sqrt(200), about 14.14.
    EXPECT_NEAR(ctl->currentDistance, std::sqrt(200.0f), 1e-3f);
    input.BeginTouch(1, {500.0f, 500.0f});
    Step();
    // The finger travels 1200 pixels in all, enough to press against a limit, and the range is
    // checked in each frame because a brief overshoot would also be wrong.
    for (int i = 1; i <= 30; ++i) {
        input.MoveTouch(1, {500.0f, 500.0f - 40.0f * static_cast<float>(i)});  // far down: pitch up
        Step();
        EXPECT_LE(ctl->targetAngles.x, 90.0f);
        EXPECT_GE(ctl->targetAngles.x, 0.0f);
    }
    input.EndTouch(1, {500.0f, 0.0f});
    Step(gh::test::TestEngine::kFrame, 2);

    // Both fingers at once: the first pinch frame measures from where they are.
    const float before = ctl->targetDistance;
    input.BeginTouch(2, {400.0f, 900.0f});
    input.BeginTouch(3, {600.0f, 900.0f});
    Step();
    input.MoveTouch(2, {399.0f, 900.0f});
    input.MoveTouch(3, {601.0f, 900.0f});
    Step();
    input.MoveTouch(2, {389.0f, 900.0f});
    input.MoveTouch(3, {611.0f, 900.0f});
    Step();
    EXPECT_LT(ctl->targetDistance, before);
    // The fingers are 200, then 202, then 222 pixels apart. If the first pinch frame measured from
    // an old or zero distance, some 200 pixels would count as spreading and break this bound.
    EXPECT_GT(ctl->targetDistance, before - 20.0f * gh::test::TestEngine::kFrame * 10.0f - 1e-3f) << "no jump";
    // The gap grows to 618 pixels, which would carry the distance below 1 without a lower limit.
    for (int i = 0; i < 200; ++i) {
        input.MoveTouch(2, {390.0f - static_cast<float>(i), 900.0f});
        input.MoveTouch(3, {610.0f + static_cast<float>(i), 900.0f});
        Step();
    }
    EXPECT_GE(ctl->targetDistance, 1.0f);
}

TEST_F(TouchOrbit, OrthographicPanAndTheFirstTouchReadsThePresentPose) {
    Make(true);
    input.BeginTouch(1, {500.0f, 500.0f});
    Step();
    input.MoveTouch(1, {520.0f, 510.0f});
    Step();
    // The camera moves against the finger by 0.1 per pixel: 20 pixels right give x = -2, and 10
    // pixels up take z from -10 to -11.
    EXPECT_NEAR(o->transform()->position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(o->transform()->position().z, -11.0f, 1e-4f);
    input.EndTouch(1, {520.0f, 510.0f});
    Step(gh::test::TestEngine::kFrame, 2);  // a frame without fingers
    o->transform()->SetPosition({50.0f, 10.0f, 50.0f});  // someone else moved it
    c->orthographicSize = 33.0f;
    input.BeginTouch(2, {500.0f, 500.0f});
    Step();
    // Goals kept from the earlier drag would pull the camera back to where that drag ended. For an
    // orthographic view the distance goal is the size, hence 33 below.
    EXPECT_EQ(ctl->targetPan, Vec3(50.0f, 10.0f, 50.0f));
    EXPECT_EQ(ctl->targetDistance, 33.0f);
}

// There is no shared set-up, since each test camera needs different objects around it.
class TestCams : public CameraFixture {};

TEST_F(TestCams, TestCam3FollowsOnlyWhilePointerMoves) {
    auto* o = gh::SceneObject::Create("Cam");
    o->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* c = o->AddComponent<gh::Camera>();
    c->orthographic = true;
    auto* t3 = o->AddComponent<Control::TestCam3>();
    t3->moveSpeed = 5.0f;
    Step();
    input.MoveMouse({540.0f, 960.0f});
    input.PressMouseButton(0);
    // The press gets a frame of its own, so the next one has an earlier pointer position to
    // measure the 100 pixels from.
    Step();
    input.MoveMouse({640.0f, 960.0f});
    Step();
    EXPECT_TRUE(t3->canGo);
    const Vec3 goal = t3->newPos;
    EXPECT_LT(goal.x, 0.0f) << "dragging right moves the camera left";
    Step();  // held still: no follow in this frame
    // The button is still down here, so it is the lack of movement that clears the flag.
    EXPECT_FALSE(t3->canGo);
    input.ReleaseMouseButton(0);
    Step();
    EXPECT_FALSE(t3->canGo);
}

TEST_F(TestCams, TestCameraCtrltKClampsLeftFirstAndNeverCompoundsItsBox) {
    MakeScene(0);
    // The scene's own bounds go away so that the box made below is the one in use.
    gh::Object::Destroy(boundsObj);
    auto* b = gh::SceneObject::Create("TestBounds");
    b->transform()->localScale = {10.0f, 1.0f, 20.0f};
    b->AddComponent<gh::BoxCollider>();
    auto* k = b->AddComponent<TestCameraCtrltK>();
    k->StartPos = {0.0f, 100.0f, 0.0f};
    Step();
    const Vec3 scale = b->transform()->localScale;
    // The camera moves sideways by half a unit but keeps its height. A box scaled from its own
    // last scale would grow in every one of these frames, so the scales are compared exactly.
    for (int i = 0; i < 30; ++i) {
        camObj->transform()->SetPosition({0.5f * static_cast<float>(i % 2), 100.0f, 0.0f});
        Step();
    }
    EXPECT_EQ(b->transform()->localScale, scale) << "same zoom, same box";
    // The 15-wide box (scale 10 × 1.67) is narrower than the view: only the left edge moves x.
    camObj->transform()->SetPosition({0.0f, 100.0f, 0.0f});
    Step();
    // The camera is centred on the box, so both edges are violated; a positive x shows that the
    // left edge won.
    EXPECT_GT(k->targetPosition().x, 0.0f);
}

TEST_F(TestCams, TestCamRecoloursOnlyM1ObjectsAndKeepsItsSizePositive) {
    auto* o = gh::SceneObject::Create("Cam");
    auto* c = o->AddComponent<gh::Camera>();
    c->orthographicSize = 1.0f;
    auto* tc = o->AddComponent<TestCAM>();
    tc->cam = c;
    Step();
    auto makeBox = [](const char* name) {
        auto* b = gh::SceneObject::Create(name);
        b->AddComponent<gh::MeshRenderer>();
        return b;
    };
    auto* m1 = makeBox("m1_box");
    auto* other = makeBox("plain");
    gh::Gesture tap;
    tap.pickedObject = m1;
    tc->On_SimpleTap(tap);
    EXPECT_EQ(m1->GetComponent<gh::MeshRenderer>()->material().color, gh::Color(1.0f, 0.0f, 0.0f, 1.0f));
    tap.pickedObject = other;
    tc->On_SimpleTap(tap);
    // The check asks for ownership and not for a colour, so even an unchanged private copy of the
    // material would fail.
    EXPECT_FALSE(other->GetComponent<gh::MeshRenderer>()->ownsMaterial());
    EXPECT_EQ(m1->GetComponent<gh::MeshRenderer>()->material().color, gh::Color(1.0f, 0.0f, 0.0f, 1.0f));

    gh::Gesture pinch;
    // A change this large would push a size of 1 far out of range if it were applied without a
    // limit.
    pinch.deltaPinch = -100000.0f;
    tc->On_Pinch(pinch);
    EXPECT_GT(c->orthographicSize, 0.0f);

    gh::Gestures& g = gh::Gestures::Of(engine);
    const std::size_t n = g.onSwipe.Count();
    tc->SetEnabled(false);
    // Disabling must remove exactly one subscriber and enabling must add exactly one; a handler
    // left behind would show up as n + 1 below.
    EXPECT_EQ(g.onSwipe.Count(), n - 1);
    tc->SetEnabled(true);
    EXPECT_EQ(g.onSwipe.Count(), n);
}

TEST_F(TestCams, CameraInchingMovesToTheNamedCube) {
    auto* camO = gh::SceneObject::Create("Main Camera");
    camO->transform()->SetPosition({0.0f, 50.0f, 0.0f});
    camO->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* c = camO->AddComponent<gh::Camera>();
    c->orthographic = true;
    auto* cube = gh::SceneObject::Create("Cube (6)");
    cube->transform()->localScale = {20.0f, 1.0f, 20.0f};
    cube->AddComponent<gh::BoxCollider>();
    auto* inch = gh::SceneObject::Create("Inching")->AddComponent<CameraInching>();
    EXPECT_TRUE(inch->ANDROID_B);
    Step();
    // The camera looks straight down at the origin, so the middle of the screen falls on the cube,
    // which is 20 wide.
    input.BeginTouch(0, {540.0f, 960.0f});  // the finger also presses the mouse
    Step();
    StepSeconds(0.6f);
    ExpectNear(camO->transform()->localPosition, {5.0f, 610.0f, -540.0f}, 0.01f);
}

}  // namespace
}  // namespace camtest
