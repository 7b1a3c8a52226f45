#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/Core.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

class TimeTest : public gh::test::EngineFixture {};

TEST_F(TimeTest, ScaledGameClockAndUnscaledRealClock) {
    EXPECT_EQ(Time::frameCount(), 0);
    Step(0.5f);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    Time::SetTimeScale(2.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.75f);
    Time::SetTimeScale(0.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.75f);

    LogCapture log;
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Contains("timeScale"));
}

TEST_F(TimeTest, WallClockIsInjectableAndFollowsTheFixture) {
    double start = Clock::Now();
    Step(1.0f, 3);
    EXPECT_DOUBLE_EQ(Clock::Now(), start + 3.0);
    clock.Set(100.0);
    EXPECT_DOUBLE_EQ(Clock::Now(), 100.0);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(7);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 10));
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 10), a[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-3, 3);
        EXPECT_TRUE(v >= -3 && v < 3);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Maths, EulerAnglesRoundTripInZxyOrder) {
    for (Vec3 e : {Vec3{0, 0, 0}, Vec3{30, 0, 0}, Vec3{0, 45, 0}, Vec3{0, 0, 60}, Vec3{10, 20, 30},
                   Vec3{350, 100, 200}, Vec3{80, 190, 5}}) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.eulerAngles());
        EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quat::Euler(10, 20, 30).eulerAngles(), {10, 20, 30});
    ExpectNear(Quat::Euler(-90, 0, 0).eulerAngles(), {270, 0, 0});
    // Yaw then pitch: forward after pitching down 90 points down.
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward(), {0, -1, 0});
    ExpectNear(Quat::AngleAxis(90, Vec3::up()) * Vec3::forward(), {1, 0, 0});
}

TEST(Maths, EulerIsExactlyTheThreeAxisTurnsComposed) {
    // Euler skips the axis normalisation and the sine of a zero angle; the result must stay
    // bit for bit the composition of the three AngleAxis turns, signed zeros included.
    auto bits = [](const Quat& q) {
        std::array<std::uint32_t, 4> b{};
        std::memcpy(b.data(), &q, sizeof b);
        return b;
    };
    const float angles[] = {0.0f, -0.0f, 1.0e-30f, -1.0e-30f, 1.0e-45f, 0.5f, -35.0f, 35.0f, 90.0f,
                            -90.0f, 179.99f, 180.0f, 270.0f, 359.0f, 720.5f, -1234.5f, 3.0e6f};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                Quat composed = Quat::AngleAxis(y, Vec3::up()) * Quat::AngleAxis(x, Vec3::right()) *
                                Quat::AngleAxis(z, Vec3::forward());
                EXPECT_EQ(bits(Quat::Euler(x, y, z)), bits(composed)) << x << "," << y << "," << z;
            }
}

TEST(Maths, LookRotationFromToAndSlerp) {
    Quat q = Quat::LookRotation({1, 0, 1});
    ExpectNear(q * Vec3::forward(), Vec3{1, 0, 1}.normalized());
    ExpectNear(q * Vec3::up(), {0, 1, 0});
    ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::forward(), {0, 1, 0});  // up parallel to forward
    ExpectNear(Quat::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vec3{1, 0, 0}, {0, 0, 1});
    ExpectNear(Quat::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vec3{1, 0, 0}, {-1, 0, 0});
    Quat half = Quat::Slerp(Quat::identity(), Quat::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3f);
}

TEST(Maths, ColourRectBoundsPlaneRay) {
    auto c = Color::FromHex("#FF8000");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->r, 1.0f);
    EXPECT_NEAR(c->g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c->a, 1.0f);
    EXPECT_EQ(c->ToHex(), "FF8000");
    EXPECT_EQ(Color::FromHex("12345") ? 1 : 0, 0);
    EXPECT_EQ(Color::FromHex("GG0000") ? 1 : 0, 0);
    EXPECT_FLOAT_EQ(Color::FromHex("00000080")->a, 128.0f / 255.0f);

    Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));

    Bounds b({0, 0, 0}, {2, 2, 2});
    float d = -1;
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0}), d));
    b.Encapsulate(Vec3{3, 0, 0});
    ExpectNear(b.max(), {3, 1, 1});

    Plane ground(Vec3::up(), Vec3::zero());
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 1}), enter));
    ExpectNear(Ray({0, 10, 0}, {0, -1, 1}).GetPoint(enter), {0, 0, 10});
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
}

}  // namespace
