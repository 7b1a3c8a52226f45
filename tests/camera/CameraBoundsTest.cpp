// The live camera's bounds: the step from the number of built stations, the bus message that
// re-reads it, a step without an entry, and the bounds at the current zoom.

#include <cmath>
#include <string>

#include "tests/camera/CameraFixture.h"

namespace camtest {
namespace {

class CameraBounds : public CameraFixture {};

struct StepCase {
    int built;
    CamSizeEnum step;
};

TEST_F(CameraBounds, StepFollowsTheNumberOfBuiltStations) {
    const StepCase cases[] = {
        {0, CamSizeEnum::Level1}, {1, CamSizeEnum::Level1}, {2, CamSizeEnum::Level1},
        {3, CamSizeEnum::Level2}, {4, CamSizeEnum::Level2}, {8, CamSizeEnum::Level4},
        {9, CamSizeEnum::LevelMax}, {10, CamSizeEnum::LevelMax},
    };
    MakeScene(0);
    Step();
    for (const StepCase& c : cases) {
        SCOPED_TRACE("built " + std::to_string(c.built));
        EXPECT_EQ(CameraCtrlt::StepForBuilt(c.built), c.step);
        SetBuilt(c.built);
        Oxbow::OxMessageT::Instance().SendMessage_M("CameraMoveBounds", "");
        gh::Bounds want = StepBox(static_cast<int>(c.step));
        ExpectNear(ctrl->minBounds().center, want.center);
        ExpectNear(ctrl->minBounds().size(), want.size(), 0.01f);
    }
}

TEST_F(CameraBounds, FirstFrameTakesTheStepAndTheMessageTextIsIgnored) {
    MakeScene(5);
    Step();
    ExpectNear(ctrl->minBounds().center, StepBox(2).center);
    EXPECT_FALSE(col->enabled()) << "the bounds collider never takes part in ray tests";
    EXPECT_EQ(col->center.x, 20.0f);
    EXPECT_EQ(col->size.x, 400.0f);

    for (const char* payload : {"", "3", "LevelMax", "anything at all"}) {
        SetBuilt(7);
        Oxbow::OxMessageT::Instance().SendMessage_M("CameraMoveBounds", payload);
        ExpectNear(ctrl->minBounds().center, StepBox(3).center);
        SetBuilt(1);
        Oxbow::OxMessageT::Instance().SendMessage_M("CameraMoveBounds", payload);
        ExpectNear(ctrl->minBounds().center, StepBox(0).center);
    }
}

TEST_F(CameraBounds, StepWithoutAnEntryIsRefusedWhole) {
    MakeScene(4);
    ctrl->sizeList.resize(3);
    Step();
    const gh::Bounds before = ctrl->minBounds();
    const Vec3 colCenter = col->center, colSize = col->size;

    gh::LogCapture logs;
    SetBuilt(9);
    Oxbow::OxMessageT::Instance().SendMessage_M("CameraMoveBounds", "");
    EXPECT_TRUE(logs.Contains("LevelMax"));
    EXPECT_FALSE(ctrl->SetBounds(CamSizeEnum::Level4));
    EXPECT_FALSE(ctrl->SetBounds(static_cast<CamSizeEnum>(-1)));
    ExpectNear(ctrl->minBounds().center, before.center);
    ExpectNear(ctrl->minBounds().size(), before.size());
    EXPECT_EQ(col->center, colCenter);
    EXPECT_EQ(col->size, colSize);
    EXPECT_FALSE(col->enabled());
}

struct ZoomCase {
    const char* what;
    float minZoom, maxZoom, size;
    float shrink;  // expected change of every side
};

TEST_F(CameraBounds, BoundsAtTheCurrentZoom) {
    // MaxExtand 20; the step box is 200 x 1 x 364.
    const ZoomCase cases[] = {
        {"lower limit", 10.0f, 40.0f, 10.0f, 0.0f},
        {"upper limit", 10.0f, 40.0f, 40.0f, 20.0f},
        {"half way", 10.0f, 40.0f, 25.0f, 10.0f},
        {"equal limits", 20.0f, 20.0f, 20.0f, 0.0f},
        {"equal limits, other size", 20.0f, 20.0f, 35.0f, 0.0f},
        {"above the upper limit", 10.0f, 40.0f, 55.0f, 30.0f},
        {"below the lower limit", 10.0f, 40.0f, 4.0f, -4.0f},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeScene(0, c.size, c.minZoom, c.maxZoom);
        Step();
        const gh::Bounds& cur = ctrl->curBounds();
        const gh::Bounds& min = ctrl->minBounds();
        ExpectNear(cur.center, min.center);
        const Vec3 want = gh::Vec3::Max(min.size() - Vec3(c.shrink, c.shrink, c.shrink), Vec3::zero());
        ExpectNear(cur.size(), want, 0.01f);
        EXPECT_FALSE(std::isnan(cur.size().x) || std::isnan(cur.center.x));
        gh::SceneObject::Destroy(camObj);
        gh::SceneObject::Destroy(boundsObj);
        gh::SceneObject::Destroy(hub->gameObject());
        scenes = std::make_shared<SaveSceneDomain>();
        Step();
    }
}

TEST_F(CameraBounds, BoundsNeverTurnInsideOut) {
    MakeScene(0, 40.0f, 10.0f, 40.0f);
    ctrl->MaxExtand = 10000.0f;  // far more than the box
    Step();
    const Vec3 size = ctrl->curBounds().size();
    EXPECT_EQ(size.x, 0.0f);
    EXPECT_EQ(size.y, 0.0f);
    EXPECT_EQ(size.z, 0.0f);
    ExpectNear(ctrl->curBounds().center, ctrl->minBounds().center);
}

}  // namespace
}  // namespace camtest
