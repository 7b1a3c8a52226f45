// Single tweens: timing, eases, the transform helpers, loops, kill and complete by target,
// destroyed targets and real time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

class TweenTest : public test::EngineFixture {
protected:
    SceneObject* obj = SceneObject::Create("Obj");
    Transform& t = *obj->transform();
};

void ExpectVec(const Vec3& v, const Vec3& e, float tol = 1e-3f) {
    EXPECT_NEAR(v.x, e.x, tol);
    EXPECT_NEAR(v.y, e.y, tol);
    EXPECT_NEAR(v.z, e.z, tol);
}

TEST_F(TweenTest, LinearTimingAndOneCompletionAtTheEnd) {
    int done = 0;
    Tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    for (float expected : {2.5f, 5.0f, 7.5f}) {
        Step(0.25f);
        EXPECT_NEAR(t.localPosition.x, expected, 1e-4f);
        EXPECT_EQ(done, 0);
    }
    Step(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition.x, 10.0f);
    EXPECT_EQ(done, 1);
    Step(0.25f, 4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEasesShapeTheValue) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    Tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::InCubic);
    Tween::To<float>([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetEase(Ease::OutBack);
    Step(0.5f);
    EXPECT_NEAR(a, 0.75f, 1e-5f);
    EXPECT_NEAR(b, 0.125f, 1e-5f);
    EXPECT_GT(c, 1.0f);  // overshoots before settling
    Step(0.5f);
    EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST_F(TweenTest, ALongFrameEndsTheTweenOnce) {
    int done = 0;
    Tween::Scale(t, 3.0f, 0.5f).OnComplete([&] { ++done; });
    Step(5.0f);
    ExpectVec(t.localScale, {3, 3, 3});
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, OneCoordinateMovesLeaveTheOthersToOtherTweens) {
    Tween::LocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear);
    Tween::LocalMoveY(t, -2.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    ExpectVec(t.localPosition, {2, -0.5f, 0});
    Step(0.25f, 3);
    ExpectVec(t.localPosition, {4, -2, 0});
}

TEST_F(TweenTest, WorldMovesUnderAParentAndLocalMovesRelativeToIt) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->localPosition = {10, 0, 0};
    t.SetParent(parent->transform(), false);
    Tween::MoveX(t, 3.0f, 0.2f);
    Tween::LocalMoveZ(t, 5.0f, 0.2f);
    Step(0.5f);
    ExpectVec(t.position(), {3, 0, 5});
    ExpectVec(t.localPosition, {-7, 0, 5});
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenTheTweenStarts) {
    Tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(t.localPosition.x, 0.0f);
    t.localPosition.x = 6.0f;  // moved by someone else during the delay
    Step(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition.x, 6.0f);
    Step(0.5f);
    EXPECT_NEAR(t.localPosition.x, 8.0f, 1e-4f);
}

TEST_F(TweenTest, RotationsTurnTheShortWayAndByLocalAxes) {
    t.localRotation = Quat::Euler(0, 350, 0);
    Tween::LocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(Quat::Angle(t.localRotation, Quat::identity()), 0.0f, 0.05f);  // through 0, not back round
    Step(0.5f);
    EXPECT_NEAR(Quat::Angle(t.localRotation, Quat::Euler(0, 10, 0)), 0.0f, 0.05f);

    // A barrier pole: open to -70, then turn +70 about its own vertical axis: back to rest.
    SceneObject* pole = SceneObject::Create("Pole");
    Transform& p = *pole->transform();
    Tween::LocalRotate(p, {0, -70, 0}, 0.5f);
    Step(0.6f);
    Tween::LocalRotate(p, {0, -70, 0}, 0.5f);  // a second opening leaves it open
    Step(0.6f);
    EXPECT_NEAR(Quat::Angle(p.localRotation, Quat::Euler(0, -70, 0)), 0.0f, 0.05f);
    Tween::LocalRotateBy(p, {0, 70, 0}, 0.5f);
    Step(0.25f);
    EXPECT_NEAR(Quat::Angle(p.localRotation, Quat::identity()), 70.0f * 0.25f, 0.2f);  // OutQuad at half
    Step(0.3f);
    EXPECT_NEAR(Quat::Angle(p.localRotation, Quat::identity()), 0.0f, 0.05f);
}

TEST_F(TweenTest, LookAtYTurnsOnlyAboutTheVerticalAxis) {
    t.localPosition = {0, 1, 0};
    Tween::LookAtY(t, {5, 20, 0}, 0.01f);  // the point is high above: no pitch
    Step();
    ExpectVec(t.forward(), {1, 0, 0});
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 0.05f);
}

TEST_F(TweenTest, IncrementalLoopsAddTheStepEveryLoop) {
    // A spinning reward icon: 20 degrees every 0.1 s for ever.
    Tween::LocalRotate(t, {0, -20, 0}, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Step(0.05f, 7);  // 0.35 s
    EXPECT_NEAR(Quat::Angle(t.localRotation, Quat::Euler(0, -70, 0)), 0.0f, 0.1f);
    EXPECT_TRUE(Tween::IsTweening(obj));

    float x = 0.0f;
    int done = 0;
    Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++done; });
    Step(1.5f);
    EXPECT_NEAR(x, 0.5f, 1e-4f);  // the second loop started again from 0
    EXPECT_EQ(done, 0);
    Step(2.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillByTargetEndsWithoutCompletionAndCompleteJumpsToTheEnd) {
    SceneObject* other = SceneObject::Create("Other");
    int doneObj = 0, doneOther = 0;
    Tween::LocalMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++doneObj; });
    Tween::Scale(t, 2.0f, 1.0f).OnComplete([&] { ++doneObj; });
    Tween::LocalMoveX(*other->transform(), 10.0f, 5.0f).OnComplete([&] { ++doneOther; });
    Step(0.5f);
    const float x = t.localPosition.x;

    EXPECT_EQ(Tween::KillTweensOf(&t), 2);  // the transform or its object: the same target
    Step(1.0f);
    EXPECT_EQ(t.localPosition.x, x);
    EXPECT_EQ(doneObj, 0);
    EXPECT_FALSE(Tween::IsTweening(obj));

    EXPECT_EQ(Tween::CompleteTweensOf(other), 1);
    EXPECT_FLOAT_EQ(other->transform()->localPosition.x, 10.0f);
    EXPECT_EQ(doneOther, 1);
    EXPECT_EQ(Tween::KillTweensOf(other), 0);
}

TEST_F(TweenTest, HandleKillAndCompleteIncludingBeforeTheStart) {
    int done = 0;
    Tween a = Tween::LocalMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++done; });
    Step(0.5f);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    a.Complete();  // nothing left to complete
    EXPECT_EQ(done, 0);

    Tween b = Tween::LocalMoveY(t, 4.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { ++done; });
    b.Complete();
    EXPECT_FLOAT_EQ(t.localPosition.y, 4.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(b.IsActive());
    b.SetEase(Ease::Linear).Kill();  // calls on an ended tween do nothing
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsKilledWithoutCompletion) {
    float value = 0.0f;
    int sets = 0, done = 0;
    Tween::To<float>([&] { return value; },
                     [&](float v) {
                         value = v;
                         ++sets;
                     },
                     1.0f, 1.0f)
        .SetTarget(obj)
        .OnComplete([&] { ++done; });
    Tween::Scale(t, 2.0f, 0.5f).SetDelay(1.0f).OnComplete([&] { ++done; });  // still waiting
    Step(0.25f);
    const int setsBefore = sets;
    Object::Destroy(obj);
    Step(1.0f, 3);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZero) {
    float game = 0.0f, real = 0.0f;
    Tween::To<float>([&] { return game; }, [&](float v) { game = v; }, 1.0f, 0.5f);
    Tween::To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f).SetRealTime();
    Time::SetTimeScale(0.0f);
    Step(0.1f, 10);
    EXPECT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 1.0f);
    Time::SetTimeScale(2.0f);
    Step(0.125f);
    EXPECT_NEAR(game, 0.75f, 1e-5f);  // 0.25 s of game time, OutQuad
}

TEST_F(TweenTest, TimeScaleOfOneTweenStretchesItsClock) {
    // A tutorial walk: a 30 s path played ten times faster.
    Tween::Path(t, {{10, 0, 0}, {10, 0, 10}}, 30.0f, 100).SetEase(Ease::Linear).SetTimeScale(10.0f);
    Step(1.5f);
    EXPECT_NEAR(Vec3::Distance(t.position(), {10, 0, 0}), 0.0f, 0.6f);  // half way along equal legs
    Step(1.5f);
    ExpectVec(t.position(), {10, 0, 10});
}

TEST_F(TweenTest, PunchSwingsAwayAndSettlesOnTheStart) {
    Vec3 v{1, 1, 1};
    float furthest = 0.0f;
    Tween::Punch([&] { return v; },
                 [&](const Vec3& x) {
                     v = x;
                     furthest = std::max(furthest, x.y - 1.0f);
                 },
                 {0, 0.5f, 0}, 0.5f, 10, 1.0f);
    Step(1.0f / 60.0f, 40);
    EXPECT_GT(furthest, 0.3f);
    ExpectVec(v, {1, 1, 1}, 1e-6f);
}

TEST_F(TweenTest, TweensMadeByACompletionStartOnTheNextFrame) {
    float x = 0.0f;
    Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.1f).OnComplete([&] {
        Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 5.0f, 0.1f).SetEase(Ease::Linear);
    });
    Step(0.1f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    Step(0.05f);
    EXPECT_NEAR(x, 3.0f, 1e-4f);
}

TEST_F(TweenTest, AnEndedTweensStorageServesTheNextTweenFreshAndItsOldHandleStaysEnded) {
    // Ended tweens' nodes are reused: nothing of the old tween may reach the new one.
    auto held = std::make_shared<int>(0);
    int oldDone = 0;
    Tween old = Tween::LocalMoveX(t, 10.0f, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetDelay(0.25f)
                    .SetLoops(2, LoopType::Incremental)
                    .SetTimeScale(2.0f)
                    .SetTarget(obj)
                    .OnComplete([&oldDone, held] { ++oldDone; });
    Step(1.0f, 2);
    EXPECT_EQ(oldDone, 1);
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(held.use_count(), 1);  // what its callback held was let go when it ended

    t.localPosition = {};
    int newDone = 0;
    Tween fresh = Tween::LocalMoveX(t, 4.0f, 1.0f).OnComplete([&] { ++newDone; });
    old.Kill();  // the old handle finds nothing, even where its storage lives on
    old.Complete();
    EXPECT_TRUE(fresh.IsActive());
    Step(0.5f);
    EXPECT_NEAR(t.localPosition.x, 4.0f * 0.75f, 1e-4f);  // default ease, no delay, own clock
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(t.localPosition.x, 4.0f);  // one loop, not incremental
    EXPECT_EQ(newDone, 1);
    EXPECT_EQ(oldDone, 1);

    // A sequence and its tweens are reused the same way.
    for (int round = 0; round < 2; ++round) {
        float v = 0.0f;
        int calls = 0;
        Sequence s = Tween::NewSequence();
        s.Append(Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f));
        s.AppendCallback([&] { ++calls; });
        EXPECT_FLOAT_EQ(s.duration(), 0.2f);
        Step(0.1f, 3);
        EXPECT_FLOAT_EQ(v, 1.0f);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(s.IsActive());
    }
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0);
}

TEST_F(TweenTest, ATurnMadeEveryFrameFacesEachFramesPoint) {
    // The line's bodies start a short turn each frame towards their next point.
    const Vec3 points[] = {{0, 0, 5}, {5, 0, 0}, {0, 3, -5}, {-5, 0, 0}};
    for (const Vec3& p : points) {
        Tween::LookAtY(t, p, 0.01f).SetTarget(&t);
        Step(1.0f / 60.0f);
        Vec3 way = p - t.position();
        way.y = 0.0f;
        ExpectVec(t.forward(), way.normalized());
    }
}

}  // namespace
