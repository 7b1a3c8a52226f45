#include <gtest/gtest.h>

#include "engine/backend_sdl/FillShape.h"

namespace gh::test {
namespace {

struct FillCase {
    const char* what;
    FillMethod method;
    FillOrigin origin;
    float amount;
    bool clockwise;
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

TEST(FillShapeTest, ShowsTheFilledPart) {
    const FillCase cases[] = {
        {"radial quarter from the top, clockwise: the top-right quarter",
         FillMethod::Radial360,
         FillOrigin::Top,
         0.25f,
         true,
         {{0.75f, 0.75f}, {0.55f, 0.95f}, {0.95f, 0.55f}},
         {{0.25f, 0.75f}, {0.75f, 0.25f}}},
        {"radial quarter from the top, anticlockwise: the top-left quarter",
         FillMethod::Radial360,
         FillOrigin::Top,
         0.25f,
         false,
         {{0.25f, 0.75f}},
         {{0.75f, 0.75f}, {0.25f, 0.25f}}},
        {"radial half from the bottom, clockwise: the left half",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         0.5f,
         true,
         {{0.1f, 0.1f}, {0.1f, 0.9f}},
         {{0.9f, 0.5f}}},
        {"radial three quarters from the right, clockwise: all but the top-right quarter",
         FillMethod::Radial360,
         FillOrigin::Right,
         0.75f,
         true,
         {{0.75f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.75f}},
         {{0.75f, 0.75f}}},
        {"radial nearly full from the left leaves a thin wedge just below the start",
         FillMethod::Radial360,
         FillOrigin::Left,
         0.98f,
         true,
         {{0.05f, 0.3f}, {0.9f, 0.9f}, {0.9f, 0.1f}},
         {{0.02f, 0.48f}}},
        {"radial full",
         FillMethod::Radial360,
         FillOrigin::Top,
         1.0f,
         true,
         {{0.01f, 0.01f}, {0.99f, 0.99f}, {0.01f, 0.99f}},
         {}},
        {"radial over full is full",
         FillMethod::Radial360,
         FillOrigin::Top,
         3.0f,
         true,
         {{0.99f, 0.01f}},
         {}},
        {"horizontal from the left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         0.3f,
         true,
         {{0.2f, 0.5f}},
         {{0.4f, 0.5f}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         FillOrigin::Right,
         0.3f,
         true,
         {{0.8f, 0.5f}},
         {{0.6f, 0.5f}}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         FillOrigin::Bottom,
         0.5f,
         true,
         {{0.5f, 0.2f}},
         {{0.5f, 0.8f}}},
        {"vertical from the top",
         FillMethod::Vertical,
         FillOrigin::Top,
         0.5f,
         true,
         {{0.5f, 0.8f}},
         {{0.5f, 0.2f}}},
    };
    for (const auto& c : cases) {
        auto fan = FillFan(c.method, c.origin, c.amount, c.clockwise);
        for (Vec2 p : c.inside) EXPECT_TRUE(FanContains(fan, p)) << c.what << " at " << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_FALSE(FanContains(fan, p)) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST(FillShapeTest, NothingAtZeroOrBelowOrNaN) {
    for (float amount : {0.0f, -1.0f, std::nanf("")}) {
        EXPECT_TRUE(FillFan(FillMethod::Radial360, FillOrigin::Top, amount, true).empty()) << amount;
        EXPECT_TRUE(FillFan(FillMethod::Horizontal, FillOrigin::Left, amount, true).empty()) << amount;
    }
}

TEST(FillShapeTest, RadialFanStaysInsideTheSquare) {
    for (int i = 1; i < 100; ++i) {
        auto fan =
            FillFan(FillMethod::Radial360, FillOrigin::Top, static_cast<float>(i) / 100.0f, i % 2 == 0);
        ASSERT_GE(fan.size(), 3u);
        for (Vec2 p : fan) {
            EXPECT_GE(p.x, -1e-5f);
            EXPECT_LE(p.x, 1.0f + 1e-5f);
            EXPECT_GE(p.y, -1e-5f);
            EXPECT_LE(p.y, 1.0f + 1e-5f);
        }
    }
}

}  // namespace
}  // namespace gh::test
