// The gesture camera and the orthographic drivers of the developer scenes.

#include <cmath>

#include "engine/input/Gestures.h"
#include "engine/world/FixedStep.h"
#include "src/camera/gesture/CameraManager.h"
#include "src/camera/ortho/CameraK.h"
#include "tests/camera/CameraFixture.h"

namespace camtest {
namespace {

class GestureCamera : public CameraFixture {
protected:
    gh::SceneObject* root = nullptr;
    gh::SceneObject* worldCam = nullptr;
    CameraManager* mgr = nullptr;

    // The manager is handed neither camera object, so both exist before InitWorldCamera runs. The
    // boundaries are also set first, because BoundX and BoundZ are worked out from them. The view
    // size of 20 matters too, since zooming can widen those bounds.
    void SetUp() override {
        root = gh::SceneObject::Create("MainCamera");
        worldCam = gh::SceneObject::Create("WorldCamera", root->transform());
        auto* c = worldCam->AddComponent<gh::Camera>();
        c->orthographicSize = 20.0f;
        mgr = gh::SceneObject::Create("CameraManager")->AddComponent<CameraManager>();
        mgr->BoundaryX = {-20.0f, 20.0f};
        mgr->BoundaryZ = {-15.0f, 15.0f};
        mgr->InitWorldCamera();
    }
    static gh::Gesture Move(float dx, float dy) {
        gh::Gesture g;
        g.touchCount = 1;
        g.deltaPosition = {dx, dy};
        return g;
    }
};

TEST_F(GestureCamera, StartPoseAndDragInsideTheBoundsOnly) {
    EXPECT_EQ(worldCam->transform()->localPosition, Vec3(0.0f, 25.0f, 0.0f));
    EXPECT_EQ(mgr->BoundX.min, -20.0f);
    // 25 units from the root, speed 10: a 108-pixel move across is 25 units.
    mgr->Fingerpad_On_Swipe(Move(-43.2f, 0.0f));
    // 43.2 / 108 × 25 = 10, with the sign turned round: a swipe to the left moves the target
    // towards positive x, so the ground seems to follow the finger.
    EXPECT_NEAR(mgr->TargetPos.x, 10.0f, 1e-3f);
    const Vec3 kept = mgr->TargetPos;
    mgr->Fingerpad_On_Swipe(Move(-43.2f, 0.0f));  // would reach x = 20: on the bound, dropped whole
    EXPECT_EQ(mgr->TargetPos, kept);
    // A swipe changes only TargetPos at once; the root catches up as time is stepped, hence the
    // wide tolerance.
    StepSeconds(1.0f);
    EXPECT_NEAR(root->transform()->position().x, 10.0f, 0.2f) << "the root follows the last accepted step";
}

TEST_F(GestureCamera, MoveToPositionClampsInclusiveAndCallsBackOnce) {
    int a = 0, b = 0;
    mgr->MoveCameraToPosition({100.0f, 5.0f, -100.0f}, [&] { ++a; });
    // Unlike a drag, which is dropped on reaching the bound, a requested position is clamped and
    // may lie exactly on it: 100 becomes 20 and -100 becomes -15. The requested height of 5 is not
    // taken over.
    EXPECT_EQ(mgr->TargetPos.x, 20.0f);
    EXPECT_EQ(mgr->TargetPos.z, -15.0f);
    EXPECT_EQ(mgr->TargetPos.y, 0.0f);
    // This second request arrives while the first is still under way. It takes over the target,
    // yet the first caller must still get its callback, and neither may be called twice.
    mgr->MoveCameraToPosition({5.0f, 0.0f, 5.0f}, [&] { ++b; });
    StepSeconds(3.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    ExpectNear(root->transform()->position(), {5.0f, 0.0f, 5.0f}, 0.11f);
    int c = 0;
    mgr->MoveCameraToPosition(root->transform()->position(), [&] { ++c; });
    Step(gh::test::TestEngine::kFrame, 2);  // one fixed step (1/50 s)
    EXPECT_EQ(c, 1) << "already there: the next fixed step calls back";
}

TEST_F(GestureCamera, PinchSteps) {
    gh::Camera* cam = worldCam->GetComponent<gh::Camera>();
    gh::Gestures& g = gh::Gestures::Of(engine);
    // One pinch-in step adds 1 to the size, 19 to 20, and here also moves the bounds 5 units
    // outwards: 20 to 25 in x, -15 to -20 in z.
    cam->orthographicSize = 19.0f;
    mgr->Fingerpad_On_PinchIn({});
    EXPECT_EQ(cam->orthographicSize, 20.0f);
    EXPECT_EQ(mgr->BoundX.max, 25.0f);
    EXPECT_EQ(mgr->BoundZ.min, -20.0f);
    // Twisting is switched off while a pinch lasts, so one two-finger gesture does not zoom and
    // turn together; the end of the pinch must switch it on again.
    EXPECT_FALSE(g.enableTwist);
    mgr->Fingerpad_On_PinchEnd({});
    EXPECT_TRUE(g.enableTwist);
    mgr->Fingerpad_On_PinchOut({});
    EXPECT_EQ(cam->orthographicSize, 19.0f);
    EXPECT_EQ(mgr->BoundX.max, 25.0f) << "pinch-out leaves the bounds wide";
    // The steps stop at sizes 30 and 10: at either end a further step outwards leaves the size as
    // it is.
    cam->orthographicSize = 30.0f;
    mgr->Fingerpad_On_PinchIn({});
    EXPECT_EQ(cam->orthographicSize, 30.0f);
    cam->orthographicSize = 10.0f;
    mgr->Fingerpad_On_PinchOut({});
    EXPECT_EQ(cam->orthographicSize, 10.0f);

    // The dolly: a step that leaves 20..110 is dropped and raises nothing.
    int pinched = 0;
    mgr->On_Pinch += [&](const gh::Gesture&) { ++pinched; };
    Step();
    gh::Gesture p;
    p.deltaPinch = 600.0f;  // forward by 600 × 1/60 × 10 / 0.5625 ≈ 178: far too near... and past
    const Vec3 before = worldCam->transform()->position();
    mgr->Fingerpad_On_Pinch(p);
    EXPECT_EQ(worldCam->transform()->position(), before);
    EXPECT_EQ(pinched, 0);
    // 10 × 1/60 × 10 / 0.5625 is about 3, so the distance grows from 25 to about 28, inside
    // 20..110. The step is accepted, raises On_Pinch and also sets the view size to the new
    // distance.
    p.deltaPinch = -10.0f;  // back a little: about 28 from the root
    mgr->Fingerpad_On_Pinch(p);
    EXPECT_EQ(pinched, 1);
    EXPECT_NEAR(cam->orthographicSize, mgr->GetCameraDistance(), 1e-3f);
}

TEST_F(GestureCamera, RefusedDragRaisesSwipeAndTwistTurnsBack) {
    int refused = 0;
    mgr->CheckCameraCanDrag.push_back([](const gh::Gesture&) { return false; });
    mgr->On_Swipe += [&](const gh::Gesture&) { ++refused; };
    // Left alone, each swipe would move the target by 20 / 108 × 25, about 4.6 units, well inside
    // the bounds. A target still at zero therefore shows that the check refused it, and On_Swipe
    // is raised for each refused move.
    mgr->Fingerpad_On_Swipe(Move(-20.0f, 0.0f));
    mgr->Fingerpad_On_Swipe(Move(-20.0f, 0.0f));
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(mgr->TargetPos, Vec3::zero());

    gh::Gesture t;
    t.twistAngle = 30.0f;
    mgr->Fingerpad_On_Twist(t);
    EXPECT_FALSE(gh::Gestures::Of(engine).enablePinch);
    EXPECT_NEAR(root->transform()->eulerAngles().y, 30.0f, 1e-3f);
    // 30 degrees at 50 degrees a second take 0.6 s, so one second is enough. The turn back starts
    // although no end of the twist was reported.
    StepSeconds(1.0f);  // back at 50 degrees a second
    EXPECT_NEAR(gh::Quat::Angle(root->transform()->rotation(), gh::Quat::identity()), 0.0f, 0.2f);
}

TEST_F(GestureCamera, InstanceIsClearedOnDestroy) {
    EXPECT_EQ(CameraManager::Instance, mgr);
    gh::Object::Destroy(mgr->gameObject());
    // The static pointer must be null as soon as Destroy returns, with no Step between; otherwise
    // later code could reach a destroyed manager through it.
    EXPECT_EQ(CameraManager::Instance, nullptr);
}

class OrthoDrivers : public CameraFixture {
protected:
    gh::SceneObject* o = nullptr;
    gh::Camera* cam = nullptr;
    CameraK* k = nullptr;
    CamFingerpadK* pad = nullptr;

    // The limits are filled in after the components are added but before the Step, so the first
    // box is computed from them. The camera starts at the size equal to maxZoom, the state in
    // which the box has not widened.
    void SetUp() override {
        o = gh::SceneObject::Create("OrthoCam");
        o->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        cam = o->AddComponent<gh::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 30.0f;
        k = o->AddComponent<CameraK>();
        k->camBound = {-10.0f, 10.0f, -100.0f, 100.0f, -10.0f, 10.0f};
        k->minZoom = 10.0f;
        k->maxZoom = 30.0f;
        pad = o->AddComponent<CamFingerpadK>();
        Step();
    }
};

TEST_F(OrthoDrivers, BoxWidensAsTheViewZoomsInAndClampsEachAxis) {
    EXPECT_EQ(k->newBound.maxX, 10.0f) << "at the widest view the box is camBound";
    cam->orthographicSize = 25.0f;
    k->UpdateBound();
    // The box grows by the distance from maxZoom: 30 - 25 = 5, so 10 becomes 15 and -10 becomes
    // -15. A closer view covers less ground, so its centre may go further out.
    EXPECT_EQ(k->newBound.maxX, 15.0f);
    EXPECT_EQ(k->newBound.minZ, -15.0f);
    Vec3 p{100.0f, 0.0f, 3.0f};
    k->ClampPos(p);
    EXPECT_EQ(p, Vec3(15.0f, 0.0f, 3.0f));

    struct Case {
        float size, ask, des, speed;
    };
    // ClampSize returns the size held within 10..30 and, as a side effect, sets the drag speed,
    // from 20 at the closest view to 120 at the widest.
    for (const Case c : {Case{10.0f, 5.0f, 10.0f, 20.0f}, Case{30.0f, 50.0f, 30.0f, 120.0f}}) {
        cam->orthographicSize = c.size;
        EXPECT_EQ(k->ClampSize(c.ask), c.des);
        EXPECT_EQ(k->gragSpeed, c.speed);
    }
    // Equal limits make the zoom range zero, where a share of the range would be 0 / 0; neither
    // the size nor the speed may turn into NaN.
    k->minZoom = k->maxZoom = 20.0f;
    EXPECT_FALSE(std::isnan(k->ClampSize(25.0f)));
    EXPECT_FALSE(std::isnan(k->gragSpeed));
}

TEST_F(OrthoDrivers, DragEndGlideAndPinchBlock) {
    gh::Gesture end;
    end.deltaPosition = {6.0f, std::sqrt(24.0f)};  // squared length 60: no glide
    pad->On_DragEnd(end);
    EXPECT_FALSE(pad->canSwipe);
    // The squared length is now 64, enough to start a glide, where 60 was not.
    end.deltaPosition = {8.0f, 0.0f};
    pad->On_DragEnd(end);
    EXPECT_TRUE(pad->canSwipe);
    Step(gh::test::TestEngine::kFrame, 6);
    const float left = pad->swipeDisTimer;
    EXPECT_LT(left, pad->AutoSwipeTimer);
    gh::Gesture drag;
    drag.touchCount = 1;
    drag.deltaPosition = {10.0f, 0.0f};
    pad->On_Drag(drag);
    EXPECT_FALSE(pad->canSwipe);
    EXPECT_EQ(pad->swipeDisTimer, left) << "a new drag stops the glide without resetting its timer";

    gh::Gesture pinch;
    pinch.deltaPinch = 30.0f;
    pad->On_Pinch(pinch);
    EXPECT_FALSE(pad->canGrag);
    // This flag belongs to CameraK and is separate from the one on the pad. It is cleared by hand
    // so that the next pan to get through shows up by setting it.
    k->canGrag = false;
    pad->On_Drag(drag);
    EXPECT_FALSE(k->canGrag) << "a pinch blocks drags";
    pad->On_Swipe(drag);
    EXPECT_TRUE(k->canGrag) << "swipes still pan";
    pad->On_TouchUp2Fingers({});
    EXPECT_TRUE(pad->canGrag);
}

TEST_F(OrthoDrivers, DriversListenOnlyWhileEnabled) {
    gh::Gestures& g = gh::Gestures::Of(engine);
    // Other components may be listening as well, so the counts are compared with this starting
    // value and not with fixed numbers.
    const std::size_t listening = g.onSwipe.Count();
    pad->SetEnabled(false);
    EXPECT_EQ(g.onSwipe.Count(), listening - 1);
    pad->SetEnabled(true);
    // Enabling twice must subscribe once; a second subscription would handle each swipe two times.
    pad->SetEnabled(true);
    EXPECT_EQ(g.onSwipe.Count(), listening);
}

}  // namespace
}  // namespace camtest
