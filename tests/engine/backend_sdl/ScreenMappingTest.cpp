#include <gtest/gtest.h>

#include "engine/backend_sdl/ScreenMapping.h"

namespace gh::test {
namespace {

struct FitCase {
    const char* what;
    int outW, outH;
    float scale, offsetX, offsetY;
};

TEST(ScreenMappingTest, FitsThePortraitScreenCentredWithBars) {
    const FitCase cases[] = {
        {"same size", 1080, 1920, 1.0f, 0, 0},
        {"half size", 540, 960, 0.5f, 0, 0},
        {"landscape window: bars left and right", 1920, 1080, 0.5625f, (1920 - 607.5f) / 2, 0},
        {"square: bars left and right", 960, 960, 0.5f, 210, 0},
        {"tall and thin: bars above and below", 540, 1200, 0.5f, 0, 120},
    };
    for (const auto& c : cases) {
        ScreenMapping m = ScreenMapping::Fit(1080, 1920, c.outW, c.outH);
        EXPECT_FLOAT_EQ(m.scale, c.scale) << c.what;
        EXPECT_FLOAT_EQ(m.offsetX, c.offsetX) << c.what;
        EXPECT_FLOAT_EQ(m.offsetY, c.offsetY) << c.what;
    }
}

TEST(ScreenMappingTest, FlipsYAndRoundTrips) {
    ScreenMapping m = ScreenMapping::Fit(1080, 1920, 960, 960);
    // The screen's bottom-left corner is the picture's lower left of the fitted area.
    EXPECT_EQ(m.ToOutput({0, 0}), Vec2(210, 960));
    EXPECT_EQ(m.ToOutput({1080, 1920}), Vec2(750, 0));
    Vec2 p{123.5f, 1700.25f};
    Vec2 back = m.ToScreen(m.ToOutput(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_TRUE(m.OnScreen({480, 480}));
    EXPECT_FALSE(m.OnScreen({100, 480})) << "on the left bar";
}

TEST(ScreenMappingTest, EmptySizesDoNotDivideByZero) {
    ScreenMapping m = ScreenMapping::Fit(1080, 1920, 0, -5);
    EXPECT_GT(m.scale, 0.0f);
    Vec2 s = m.ToScreen({0, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

}  // namespace
}  // namespace gh::test
