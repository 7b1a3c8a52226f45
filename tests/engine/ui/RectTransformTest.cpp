#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace gh::test {
namespace {

class RectTransformTest : public UiFixture {};

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// A 100 x 50 element pinned 10 and 20 units from the top-right corner, on screens of
// several shapes: the canvas scales the reference resolution and the corner keeps its margin.
TEST_F(RectTransformTest, CornerElementOnScreensOfSeveralShapes) {
    struct Case {
        std::string name;
        int w, h;
        float match;
        float scale;
        Rect screen;
    };
    const std::vector<Case> cases = {
        {"reference screen", 1080, 1920, 0, 1.0f, {1080 - 110, 1920 - 70, 100, 50}},
        {"half size", 540, 960, 0, 0.5f, {540 - 55, 960 - 35, 50, 25}},
        {"taller, by width", 1080, 2400, 0, 1.0f, {1080 - 110, 2400 - 70, 100, 50}},
        {"wider, by height", 1440, 1920, 1, 1.0f, {1440 - 110, 1920 - 70, 100, 50}},
        {"half way",
         2160,
         1920,
         0.5f,
         1.41421356f,
         {2160 - 110 * 1.41421356f, 1920 - 70 * 1.41421356f, 100 * 1.41421356f, 50 * 1.41421356f}},
    };
    Canvas* canvas = MakeCanvas("C");
    RectTransform* r = MakeRect("Corner", canvas->transform());
    r->anchorMin = r->anchorMax = r->pivot = {1, 1};
    r->sizeDelta = {100, 50};
    r->SetAnchoredPosition({-10, -20});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input.SetScreenSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectRect(r->screenRect(), c.screen);
        EXPECT_EQ(r->anchoredPosition(), Vec2(-10, -20));
    }
}

TEST_F(RectTransformTest, StretchedElementFollowsItsParent) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* panel = MakeRect("Panel", canvas->transform());
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    panel->sizeDelta = {-40, -100};  // 20 left and right, 50 top and bottom
    RectTransform* inner = MakeRect("Inner", panel->transform());
    inner->anchorMin = inner->anchorMax = inner->pivot = {0, 0};
    inner->sizeDelta = {10, 10};
    inner->SetAnchoredPosition({5, 5});
    ExpectRect(panel->screenRect(), {20, 50, 1040, 1820});
    ExpectRect(inner->screenRect(), {25, 55, 10, 10});

    panel->sizeDelta = {-240, -100};  // the parent shrinks: the corner child goes along
    ExpectRect(inner->screenRect(), {125, 55, 10, 10});
    EXPECT_EQ(inner->anchoredPosition(), Vec2(5, 5));
}

TEST_F(RectTransformTest, AnchoredPositionAndTransformAreOneAndTheSame) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* r = MakeRect("R", canvas->transform());
    r->anchorMin = r->anchorMax = {0, 1};  // top left of a 1080 x 1920 canvas centred on its pivot
    r->SetAnchoredPosition({100, -200});
    EXPECT_EQ(r->transform()->localPosition, Vec3(-540 + 100, 960 - 200, 0));
    EXPECT_EQ(r->transform()->position(), Vec3(100, 1920 - 200, 0)) << "UI world space is screen pixels";

    r->transform()->localPosition = Vec3(0, 0, -150);  // a move through the Transform (as a tween does)
    EXPECT_EQ(r->anchoredPosition(), Vec2(540, -960));
    EXPECT_EQ(r->anchoredPosition3D(), Vec3(540, -960, -150));

    r->SetAnchoredPosition3D({1, 2, 3});
    EXPECT_EQ(r->transform()->localPosition, Vec3(-539, 962, 3));
}

TEST_F(RectTransformTest, ScreenPointsToLocalPointsThroughScaleAndRotation) {
    input.SetScreenSize(540, 960);  // canvas scale 0.5
    Canvas* canvas = MakeCanvas("C");
    RectTransform* r = MakeRect("R", canvas->transform());
    r->sizeDelta = {400, 200};
    r->SetAnchoredPosition({100, 0});
    r->transform()->localScale = Vec3(2, 2, 1);
    Vec2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*r, {270 + 50 + 10, 480 + 5}, local));
    EXPECT_NEAR(local.x, 10, 1e-4f);
    EXPECT_NEAR(local.y, 5, 1e-4f);
    EXPECT_EQ(RectTransform::WorldToScreenPoint(r->transform()->position()), Vec2(320, 480));

    r->transform()->localRotation = Quat::Euler(0, 90, 0);  // edge-on: no point of it is under the pointer
    EXPECT_FALSE(r->ScreenPointToLocalPoint({320, 480}, local));
    r->transform()->localRotation = Quat::Euler(0, 60, 0);  // tilted: half as wide on screen
    EXPECT_TRUE(r->ContainsScreenPoint({320 + 90, 480}));
    EXPECT_FALSE(r->ContainsScreenPoint({320 + 110, 480}));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchors) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* r = MakeRect("R", canvas->transform());
    r->anchorMin = {0, 0.5f};
    r->anchorMax = {1, 0.5f};
    r->SetSizeWithCurrentAnchors(false, 300);
    r->SetSizeWithCurrentAnchors(true, 40);
    EXPECT_EQ(r->sizeDelta, Vec2(300 - 1080, 40));
    EXPECT_EQ(r->rect().size(), Vec2(300, 40));
}

}  // namespace
}  // namespace gh::test
