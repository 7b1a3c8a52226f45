// The live camera's moves: jumps and focuses, the late-frame clamp and arrival, and follows.

#include <cmath>
#include <string>

#include "tests/camera/CameraFixture.h"

namespace camtest {
namespace {

using Focus = CameraCtrlt::FocusPos;

class CameraMoves : public CameraFixture {
protected:
    void SetUp() override {
        MakeScene(9);  // the widest bounds: 600 across x
        Step();
    }
};

TEST_F(CameraMoves, JumpZoomsAtOnceAndBringsThePointUnderTheHelicopterAnchor) {
    const Vec3 point{30.0f, 0.0f, -40.0f};
    int calls = 0;
    ctrl->OnCameraJump(point, [&] { ++calls; }, Focus::HeliCop);
    EXPECT_EQ(cam->orthographicSize, 40.0f);
    EXPECT_EQ(pinch->zoom, 40.0f) << "the zoom value moves with the size, so the two never fight";
    EXPECT_FALSE(ctrl->IsFocus());

    StepSeconds(0.5f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cam->orthographicSize, 40.0f);
    ExpectNear(GroundVp({0.7f, 0.5f}), point, 0.05f);
    StepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraMoves, JumpWithoutCallbackEndsQuietly) {
    ctrl->OnCameraJump({10.0f, 0.0f, -40.0f}, nullptr, Focus::Center);
    StepSeconds(1.2f);
    ExpectNear(GroundVp({0.5f, 0.5f}), {10.0f, 0.0f, -40.0f}, 0.05f);
}

TEST_F(CameraMoves, FocusKeepsTheSizeAndUsesTheCustomAnchorForTheHelicopter) {
    const Vec3 point{30.0f, 0.0f, -40.0f};
    const Vec3 start = CamPos();
    ctrl->OnCameraFocus(point, Focus::HeliCop);
    EXPECT_EQ(cam->orthographicSize, 20.0f) << "a focus restores the size at once";
    EXPECT_TRUE(ctrl->IsFocus());
    EXPECT_EQ(ctrl->targetSize(), 40.0f);
    // Where (0.7, 0.35) meets the ground at size 40, from the start position.
    const Vec3 anchor{start.x + (0.7f - 0.5f) * 2.0f * 40.0f * cam->aspect(), 0.0f,
                      start.z + (0.35f - 0.5f) * 2.0f * 40.0f};
    ExpectNear(ctrl->targetPosition(), start + (point - anchor));

    // The zoom then glides towards 40 and the camera to the target, with the clamp off.
    StepSeconds(30.0f);
    EXPECT_FALSE(ctrl->IsFocus()) << "arrived";
    EXPECT_NEAR(cam->orthographicSize, 40.0f, 0.1f);
    ExpectNear(GroundVp({0.7f, 0.35f}), point, 0.1f);
}

TEST_F(CameraMoves, AnchorsOfEachMove) {
    struct AnchorCase {
        Focus focus;
        Vec2 jump, focusAnchor;
    };
    const AnchorCase cases[] = {
        {Focus::UP, {0.5f, 0.65f}, {0.5f, 0.65f}},      {Focus::Center, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {Focus::Down, {0.5f, 0.25f}, {0.5f, 0.25f}},    {Focus::Custom, {0.7f, 0.35f}, {0.7f, 0.35f}},
        {Focus::HeliCop, {0.7f, 0.5f}, {0.7f, 0.35f}},
    };
    const Vec3 point{5.0f, 0.0f, 5.0f};
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.focus));
        pinch->SetZoom(40.0f);
        const Vec3 start = CamPos();
        auto under = [&](Vec2 vp) {
            return Vec3{start.x + (vp.x - 0.5f) * 2.0f * 40.0f * cam->aspect(), 0.0f,
                        start.z + (vp.y - 0.5f) * 2.0f * 40.0f};
        };
        ctrl->OnCameraFocus(point, c.focus);
        ExpectNear(ctrl->targetPosition(), start + (point - under(c.focusAnchor)));
        ctrl->OnCameraJump(point, nullptr, c.focus);
        ExpectNear(ctrl->targetPosition(), start + (point - under(c.jump)));
        gh::Tween::KillAll();
    }
}

TEST_F(CameraMoves, ClampTestsLeftBeforeRightAndBottomBeforeTop) {
    // A box narrower and shorter than the view: both edges of each axis are out.
    ctrl->sizeList[4] = {0.0f, 10.0f};
    boundsObj->transform()->localScale = {1.0f, 1.0f, 20.0f};  // z: 7.3 deep around -2.8
    Oxbow::OxMessageT::Instance().SendMessage_M("CameraMoveBounds", "");
    ctrl->MaxExtand = 0.0f;
    // The clamp runs in frames where the camera did not arrive: the player nudged it.
    camObj->transform()->SetPosition({0.5f, 100.0f, 0.5f});
    const Vec3 pos = CamPos();
    Step();
    const gh::Bounds b = ctrl->curBounds();
    const float halfW = 20.0f * cam->aspect(), halfH = 20.0f;
    // Only the left edge moves x, only the bottom edge moves z.
    EXPECT_NEAR(ctrl->targetPosition().x, pos.x + (b.min().x - (pos.x - halfW)), 0.01f);
    EXPECT_NEAR(ctrl->targetPosition().z, pos.z + (b.min().z - (pos.z - halfH)), 0.01f);
    EXPECT_EQ(ctrl->targetPosition().y, pos.y);
}

TEST_F(CameraMoves, ClampPullsAViewOutsideTheBoundsBackSlowlyThenFast) {
    camObj->transform()->SetPosition({-400.0f, 100.0f, 0.0f});  // left of the 600-wide box
    Step();
    const float firstX = CamPos().x;
    EXPECT_LT(firstX - -400.0f, 1.0f) << "the pull starts slowly";
    StepSeconds(12.0f);
    EXPECT_NEAR(GroundVp({0.0f, 1.0f}).x, ctrl->curBounds().min().x, 0.1f);
    EXPECT_EQ(ctrl->timer2, 0.0f) << "arrived";
}

TEST_F(CameraMoves, ArrivalNeedsBothTolerances) {
    struct ArriveCase {
        float away, sizeOff;
        bool arrives;
    };
    const ArriveCase cases[] = {
        {0.05f, 0.05f, true}, {0.15f, 0.05f, false}, {0.05f, 0.15f, false}, {0.0f, 0.0f, true},
    };
    for (const ArriveCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.away) + " " + std::to_string(c.sizeOff));
        ctrl->OnCameraFocus({0.0f, 0.0f, 0.0f}, Focus::Center);
        const Vec3 target = ctrl->targetPosition();
        camObj->transform()->SetPosition(target + Vec3(c.away, 0.0f, 0.0f));
        pinch->SetZoom(40.0f + c.sizeOff);
        Step();
        EXPECT_EQ(ctrl->IsFocus(), !c.arrives);
        if (c.arrives) {
            EXPECT_EQ(CamPos(), target);
            EXPECT_EQ(cam->orthographicSize, 40.0f);
            EXPECT_EQ(pinch->zoom, 40.0f);
            EXPECT_EQ(ctrl->timer2, 0.0f);
        } else {
            EXPECT_NE(CamPos(), target);
            EXPECT_GT(ctrl->timer2, 0.0f);
        }
    }
}

TEST_F(CameraMoves, FollowEndFollowThenGlideWithTheClampOffUntilArrival) {
    // Far beyond the right edge of the bounds.
    gh::Transform* car = MakeTarget({500.0f, 0.0f, 0.0f});
    ctrl->OnCameraStartFollow(car);
    EXPECT_TRUE(ctrl->isFollowing());
    StepSeconds(3.0f);
    EXPECT_TRUE(ctrl->IsFocus());
    EXPECT_GT(CamPos().x, 300.0f) << "the follow is not clamped";
    EXPECT_NEAR(ctrl->followTimer(), 2.0f / 60.0f, 1e-4f) << "reset by every focus";

    ctrl->OnCameraEndFollow();
    EXPECT_FALSE(ctrl->isFollowing());
    EXPECT_EQ(ctrl->followTarget(), nullptr);
    const Vec3 last = ctrl->targetPosition();
    int frames = 0;
    while (ctrl->IsFocus() && frames < 60 * 60) {
        Step();
        ++frames;
        ASSERT_EQ(ctrl->targetPosition(), last) << "no clamp while gliding, frame " << frames;
    }
    EXPECT_FALSE(ctrl->IsFocus());
    EXPECT_EQ(CamPos(), last);
    // Free again: at rest the camera stays; the first move of the player's is clamped.
    Step();
    EXPECT_EQ(CamPos(), last);
    camObj->transform()->SetPosition(last + Vec3(1.0f, 0.0f, 0.0f));
    Step();
    EXPECT_LT(ctrl->targetPosition().x, last.x);
}

TEST_F(CameraMoves, FollowingAnObjectAboveTheGroundKeepsTheCameraHeight) {
    gh::Transform* worker = MakeTarget({20.0f, 6.0f, 10.0f});
    ctrl->OnCameraStartFollow(worker);
    StepSeconds(20.0f);
    EXPECT_NEAR(CamPos().y, 100.0f, kEps);
    EXPECT_NEAR(ctrl->targetPosition().y, 100.0f, kEps);
    // The object's foot is under the anchor.
    ExpectNear(GroundVp({0.7f, 0.35f}), {20.0f, 0.0f, 10.0f}, 0.2f);
}

TEST_F(CameraMoves, MissingFollowTargetChangesNothing) {
    ctrl->OnCameraStartFollow(nullptr);
    EXPECT_FALSE(ctrl->isFollowing());
}

TEST_F(CameraMoves, FollowedObjectGoneEndsTheFollow) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "back in its pool");
        gh::Transform* car = MakeTarget({destroy ? 50.0f : -50.0f, 0.0f, 30.0f});
        ctrl->OnCameraStartFollow(car);
        StepSeconds(0.5f);
        const Vec3 last = ctrl->targetPosition();
        if (destroy)
            gh::Object::Destroy(car->gameObject());
        else
            car->gameObject()->SetActive(false);
        Step();
        EXPECT_FALSE(ctrl->isFollowing());
        EXPECT_TRUE(ctrl->IsFocus()) << "glides to the last target";
        EXPECT_EQ(ctrl->targetPosition(), last);
        StepSeconds(30.0f);
        EXPECT_FALSE(ctrl->IsFocus());
    }
}

TEST_F(CameraMoves, SavedZoomComesBack) {
    ctrl->OnCameraSavePre();
    ctrl->OnCameraJump({0.0f, 0.0f, 0.0f}, nullptr, Focus::Center);
    StepSeconds(1.5f);
    EXPECT_EQ(cam->orthographicSize, 40.0f);
    ctrl->OnCameraRecover();
    EXPECT_TRUE(ctrl->IsFocus());
    StepSeconds(30.0f);
    EXPECT_NEAR(cam->orthographicSize, 20.0f, 0.1f);
    EXPECT_FALSE(ctrl->IsFocus());
}

TEST_F(CameraMoves, DistanceFromTheViewCentre) {
    const Vec3 centre = GroundVp({0.5f, 0.5f});
    EXPECT_NEAR(ctrl->GetDistanceFromCameraCenter(centre + Vec3(3.0f, 0.0f, 4.0f)), 5.0f, kEps);
}

}  // namespace
}  // namespace camtest
