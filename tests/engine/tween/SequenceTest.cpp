// Sequences: the order of completions and callbacks whatever the frame length, start values
// read when each part starts, kill, complete and dead targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace gh;
using Lines = std::vector<std::string>;

namespace {

class SequenceTest : public test::EngineFixture {
protected:
    SceneObject* icon = SceneObject::Create("Icon");
    Transform& t = *icon->transform();
    Lines log;

    // A reward icon's flight: out to a scatter point, a pause, then in to the end point
    // while shrinking, with a callback at the landing.
    Sequence Flight() {
        Sequence s = Tween::NewSequence();
        s.Append(Tween::LocalMove(t, {100, 50, -150}, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
             log.push_back("out");
         }))
            .AppendInterval(0.2f)
            .Append(Tween::LocalMove(t, {300, 400, -150}, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
                log.push_back("in");
            }))
            .Join(Tween::Scale(t, 0.1f, 0.5f).OnComplete([this] { log.push_back("shrink"); }))
            .AppendCallback([this] { log.push_back("landed"); });
        s.OnComplete([this] { log.push_back("sequence"); });
        return s;
    }
};

TEST_F(SequenceTest, CompletionsComeInTimeOrderWhateverTheFrameLength) {
    for (float dt : {1.0f / 60.0f, 0.3f, 0.7f, 5.0f}) {
        log.clear();
        t.localPosition = Vec3::zero();
        t.localScale = Vec3::one();
        Sequence s = Flight();
        EXPECT_FLOAT_EQ(s.duration(), 1.2f);
        StepSeconds(1.3f, dt);
        EXPECT_EQ(log, (Lines{"out", "in", "shrink", "landed", "sequence"})) << "frame " << dt;
        EXPECT_FALSE(s.IsActive());
        EXPECT_NEAR(t.localPosition.x, 300.0f, 1e-3f);
        EXPECT_NEAR(t.localScale.x, 0.1f, 1e-5f);
    }
}

TEST_F(SequenceTest, EachPartReadsItsStartWhenItStarts) {
    Flight();
    Step(0.5f);
    EXPECT_NEAR(t.localPosition.x, 100.0f, 1e-3f);
    Step(0.2f);  // the pause
    EXPECT_NEAR(t.localPosition.x, 100.0f, 1e-3f);
    Step(0.25f);
    EXPECT_NEAR(t.localPosition.x, 200.0f, 1e-3f);  // half way from the scatter point
    EXPECT_NEAR(t.localPosition.y, 225.0f, 1e-3f);
    EXPECT_EQ(log, (Lines{"out"}));
}

TEST_F(SequenceTest, KillStopsEverythingAndCompleteRunsWhatIsLeftInOrder) {
    Sequence a = Flight();
    Step(0.3f);
    a.Kill();
    const Vec3 at = t.localPosition;
    Step(2.0f);
    EXPECT_EQ(t.localPosition, at);
    EXPECT_TRUE(log.empty());

    Sequence b = Flight();
    Step(0.1f);
    b.Complete();
    EXPECT_EQ(log, (Lines{"out", "in", "shrink", "landed", "sequence"}));
    EXPECT_NEAR(t.localPosition.y, 400.0f, 1e-3f);
}

TEST_F(SequenceTest, APartWhoseTargetDiesIsSkippedButTheSequenceGoesOn) {
    SceneObject* other = SceneObject::Create("Other");
    Sequence s = Tween::NewSequence();
    s.Append(
         Tween::LocalMoveX(*other->transform(), 5.0f, 0.5f).OnComplete([this] { log.push_back("other"); }))
        .Join(Tween::LocalMoveX(t, 5.0f, 0.5f).OnComplete([this] { log.push_back("icon"); }))
        .AppendCallback([this] { log.push_back("after"); });
    s.OnComplete([this] { log.push_back("sequence"); });
    Step(0.25f);
    Object::Destroy(other);
    Step(0.5f);
    EXPECT_EQ(log, (Lines{"icon", "after", "sequence"}));

    // A sequence aimed at a target dies with it, silently.
    log.clear();
    Sequence owned = Flight();
    owned.SetTarget(icon);
    Step(0.3f);
    Object::Destroy(icon);
    Step(2.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(owned.IsActive());
}

TEST_F(SequenceTest, AStartedSequenceTakesNoMoreParts) {
    Sequence s = Tween::NewSequence();
    s.Append(Tween::LocalMoveX(t, 1.0f, 0.5f));
    Step(0.1f);
    LogCapture capture;
    Tween late = Tween::LocalMoveY(t, 1.0f, 0.5f);
    s.Append(late);
    EXPECT_TRUE(capture.Contains("has started"));
    EXPECT_FLOAT_EQ(s.duration(), 0.5f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(t.localPosition.y, 1.0f);  // it ran on its own instead
    s.SetLoops(3);                             // sequences do not loop
}

}  // namespace
