// Eases: the end points, a few known values, and the in/out mirror that catches a wrong
// formula in any family.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using gh::Ease;
using gh::EaseValue;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const auto& e : gh::EnumInfo<Ease>::Entries()) {
        EXPECT_FLOAT_EQ(EaseValue(e.value, 0.0f), 0.0f) << e.name;
        EXPECT_FLOAT_EQ(EaseValue(e.value, 1.0f), 1.0f) << e.name;
        EXPECT_FLOAT_EQ(EaseValue(e.value, -0.5f), 0.0f) << e.name << " clamps below";
        EXPECT_FLOAT_EQ(EaseValue(e.value, 1.5f), 1.0f) << e.name << " clamps above";
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutSine, 1.0f / 3.0f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << gh::EnumInfo<Ease>::Name(c.ease) << " at " << c.t;
}

TEST(Ease, InIsTheMirrorOfOutAndInOutPassesTheMiddle) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        const char* name = gh::EnumInfo<Ease>::Name(f[0]).data();
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(EaseValue(f[0], t), 1.0f - EaseValue(f[1], 1.0f - t), 1e-4f) << name << " at " << t;
            EXPECT_NEAR(EaseValue(f[2], t), 1.0f - EaseValue(f[2], 1.0f - t), 1e-4f)
                << name << " in-out at " << t;
        }
        EXPECT_NEAR(EaseValue(f[2], 0.5f), 0.5f, 1e-4f) << name;
    }
}

TEST(Ease, NamesAsWrittenInData) {
    EXPECT_EQ(gh::EnumInfo<Ease>::Parse("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(gh::EnumInfo<Ease>::Parse("InCubic"), Ease::InCubic);
    EXPECT_FALSE(gh::EnumInfo<Ease>::Parse("outquad").has_value());
    EXPECT_EQ(gh::kDefaultEase, Ease::OutQuad);
}
