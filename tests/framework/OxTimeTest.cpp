#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/framework/OxTime.h"
#include "tests/framework/FrameworkFixture.h"

using gh::LogCapture;
using gh::LogLevel;
using Oxbow::OxTime;

namespace {

// A plain handler object, like the audio players that use the timers.
struct Player {
    std::vector<float> calls;  // game time of each call
    std::vector<int> args;
    void EndAction() { calls.push_back(gh::Time::time()); }
    void Tagged(int tag) {
        calls.push_back(gh::Time::time());
        args.push_back(tag);
    }
    void Fails() {
        calls.push_back(gh::Time::time());
        throw std::runtime_error("no clip");
    }
    void Three(int a, std::string b, float c) {
        args.push_back(a + static_cast<int>(b.size()) + static_cast<int>(c));
    }
};

class Owner : public gh::Component {
public:
    int calls = 0;
    void Hit() { ++calls; }
};

class OxTimeTest : public gh::test::FrameworkFixture {
protected:
    static constexpr float kDt = 0.25f;
    OxTime& timers = OxTime::Instance();
    Player player;
    OxTime::Handler<> end{&player, &Player::EndAction};
    OxTime::Handler<int> tagged{&player, &Player::Tagged};

    void Advance(float seconds) { StepSeconds(seconds, kDt); }
};

TEST_F(OxTimeTest, OneOffRunsOnceAtTheFirstPassItIsDue) {
    timers.InvokeOnce(end, 0.0f);
    timers.InvokeOnce(tagged, 1.0f, 7);
    Step(kDt);
    EXPECT_EQ(player.calls.size(), 1u);
    Advance(0.5f);
    EXPECT_EQ(player.calls.size(), 1u);
    Advance(0.25f);  // t = 1.0
    ASSERT_EQ(player.calls.size(), 2u);
    EXPECT_FLOAT_EQ(player.calls[1], 1.0f);
    EXPECT_EQ(player.args, std::vector<int>{7});
    Advance(2.0f);
    EXPECT_EQ(player.calls.size(), 2u);
    EXPECT_TRUE(timers.handlers().empty());
}

TEST_F(OxTimeTest, RepeatCountsCallsLeftPlusOne) {
    struct Case {
        int count;
        std::vector<float> calls;
        bool remains;
    };
    const Case cases[] = {
        {3, {1.0f, 2.0f}, false},
        {2, {1.0f}, false},
        {1, {}, false},
        {0, {}, false},
        {-1, {1.0f, 2.0f, 3.0f, 4.0f}, true},
    };
    for (const Case& c : cases) {
        timers.clearAllTimer();
        Player p;
        const float t0 = gh::Time::time();
        timers.InvokeRepeat(OxTime::Handler<>(&p, &Player::EndAction), 1.0f, 1.0f, c.count);
        Advance(4.5f);
        for (float& at : p.calls) at -= t0;
        EXPECT_EQ(p.calls, c.calls) << "count " << c.count;
        EXPECT_EQ(!timers.handlers().empty(), c.remains) << "count " << c.count;
    }
}

TEST_F(OxTimeTest, ATimerThatFellBehindCatchesUpInOnePass) {
    timers.InvokeRepeat(end, 0.1f, 0.1f, -1);
    Step(0.45f);  // due at 0.1: 0.35 s behind
    EXPECT_EQ(player.calls.size(), 4u);
    ASSERT_EQ(timers.handlers().size(), 1u);
    EXPECT_NEAR(timers.handlers()[0]->end, 0.5f, 1e-5f);
}

TEST_F(OxTimeTest, IntervalOfZeroOrLessFiresOncePerFrame) {
    for (float interval : {0.0f, -1.0f}) {
        player.calls.clear();
        timers.InvokeRepeat(end, 0.0f, interval, -1);
        Step(kDt, 3);
        EXPECT_EQ(player.calls.size(), 3u) << interval;
        timers.clear(end);
    }
}

TEST_F(OxTimeTest, PausedTimerKeepsWhatWasLeftAndNeverFiresWhilePaused) {
    timers.InvokeOnce(end, 5.0f);
    Advance(3.0f);
    timers.Pause(end);
    Advance(10.0f);
    EXPECT_TRUE(player.calls.empty());
    timers.Resume(end);
    Advance(1.75f);
    EXPECT_TRUE(player.calls.empty());
    Advance(0.5f);
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_NEAR(player.calls[0], 15.0f, 0.3f);

    // Paused while already due: nothing until resumed, then at the next pass.
    timers.InvokeOnce(tagged, 0.0f, 1);
    timers.Pause(tagged);
    Advance(2.0f);
    EXPECT_TRUE(player.args.empty());
    timers.Resume(tagged);
    Step(kDt);
    EXPECT_EQ(player.args, std::vector<int>{1});
}

TEST_F(OxTimeTest, TimersSharingAHandlerAreToldApartByOrder) {
    timers.InvokeOnce(tagged, 1.0f, 1);
    timers.InvokeOnce(tagged, 2.0f, 2);
    timers.clear(tagged);  // the older one
    Advance(3.0f);
    EXPECT_EQ(player.args, std::vector<int>{2});
}

TEST_F(OxTimeTest, FiringRemovesTheTimerThatFiredNotAnEarlierOneWithTheSameHandler) {
    timers.InvokeOnce(tagged, 5.0f, 5);
    timers.InvokeOnce(tagged, 1.0f, 1);
    Advance(6.0f);
    EXPECT_EQ(player.args, (std::vector<int>{1, 5}));
    EXPECT_TRUE(timers.handlers().empty());
}

TEST_F(OxTimeTest, FailingHandlersAreLoggedOnceAndRemoved) {
    LogCapture log;
    OxTime::Handler<> fails(&player, &Player::Fails);
    timers.InvokeOnce(fails, 0.0f);
    Advance(1.0f);
    EXPECT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(log.Count("OxTime DynamicInvoke() TargetObject Error! "), 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "OxTime DynamicInvoke() TargetObject Error! "));

    player.calls.clear();
    timers.InvokeRepeat(fails, 0.0f, 0.25f, -1);
    Advance(1.0f);
    EXPECT_EQ(player.calls.size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Info, "OxTime DynamicInvokeRepeat() TargetObject Error!"));
    EXPECT_TRUE(timers.handlers().empty());

    // The pass goes on; the timer after a removed one moves into its place and waits a frame.
    timers.InvokeOnce(fails, 0.0f);
    timers.InvokeOnce(end, 0.0f);
    Step(kDt);
    EXPECT_EQ(player.calls.size(), 2u);
    Step(kDt);
    EXPECT_EQ(player.calls.size(), 3u);
}

TEST_F(OxTimeTest, AHandlerOfADestroyedComponentIsNotCalled) {
    LogCapture log;
    auto* owner = gh::SceneObject::Create("Owner")->AddComponent<Owner>();
    OxTime::Handler<> hit(owner, &Owner::Hit);
    timers.InvokeRepeat(hit, 0.5f, 0.5f, -1);
    Advance(1.0f);
    EXPECT_EQ(owner->calls, 2);
    gh::Object::Destroy(owner->gameObject());
    Advance(1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Info, "OxTime DynamicInvokeRepeat() TargetObject Error!"));
    EXPECT_TRUE(timers.handlers().empty());
}

TEST_F(OxTimeTest, HandlersTakeUpToThreeArguments) {
    OxTime::Handler<int, std::string, float> three(&player, &Player::Three);
    timers.InvokeOnce(three, 0.0f, 1, "ab", 3.0f);
    Step(kDt);
    EXPECT_EQ(player.args, std::vector<int>{6});
}

TEST_F(OxTimeTest, ClearAllRemovesEveryTimer) {
    timers.InvokeOnce(end, 1.0f);
    timers.InvokeOnce(tagged, 1.0f, 1);
    timers.InvokeRepeat(end, 1.0f, 1.0f, -1);
    timers.clearAllTimer();
    Advance(2.0f);
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(OxTimeTest, NothingAdvancesAtTimeScaleZero) {
    gh::Time::SetTimeScale(0.0f);
    timers.InvokeOnce(end, 0.5f);
    Advance(3.0f);
    EXPECT_TRUE(player.calls.empty());
    gh::Time::SetTimeScale(1.0f);
    Advance(0.5f);
    EXPECT_EQ(player.calls.size(), 1u);
}

TEST_F(OxTimeTest, TheServiceIsKeptAcrossSceneLoads) {
    timers.InvokeOnce(end, 1.0f);
    LoadEmptyScene();
    EXPECT_EQ(&OxTime::Instance(), &timers);
    Advance(1.0f);
    EXPECT_EQ(player.calls.size(), 1u);
}

}  // namespace
