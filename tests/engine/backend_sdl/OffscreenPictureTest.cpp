// Draws a small world and canvas into an off-screen picture and checks pixels.
#include <SDL_image.h>

#include <cmath>
#include <set>

#include "engine/core/Transform.h"
#include "tests/engine/backend_sdl/FrontEndFixture.h"
#include "tests/support/TempFolder.h"

namespace gh::test {
namespace {

constexpr float kScale = 0.5f;  // 540 x 960 picture of the 1080 x 1920 screen

class OffscreenPictureTest : public FrontEndFixture {
protected:
    // Picture pixel of a screen point.
    static std::pair<int, int> Pixel(Vec2 screen) {
        return {static_cast<int>(std::floor(screen.x * kScale)),
                static_cast<int>(std::floor((1920.0f - screen.y) * kScale))};
    }
    Color At(Vec2 screen) const {
        auto [x, y] = Pixel(screen);
        auto c = frontEnd->ReadPixel(x, y);
        EXPECT_TRUE(c.has_value());
        return c.value_or(Color::clear());
    }
    static void ExpectColor(Color got, Color want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 0.02f) << what;
        EXPECT_NEAR(got.g, want.g, 0.02f) << what;
        EXPECT_NEAR(got.b, want.b, 0.02f) << what;
    }
    // Pixels in a screen rectangle that differ from `ground`.
    int Inked(Rect r, Color ground) const {
        int n = 0;
        auto [x0, y1] = Pixel({r.xMin(), r.yMin()});
        auto [x1, y0] = Pixel({r.xMax(), r.yMax()});
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Color c = *frontEnd->ReadPixel(x, y);
                if (std::fabs(c.r - ground.r) + std::fabs(c.g - ground.g) + std::fabs(c.b - ground.b) > 0.3f)
                    ++n;
            }
        return n;
    }
    // The set of inked pixels, relative to the rectangle's corner.
    std::set<std::pair<int, int>> Mask(Rect r, Color ground) const {
        std::set<std::pair<int, int>> out;
        auto [x0, y1] = Pixel({r.xMin(), r.yMin()});
        auto [x1, y0] = Pixel({r.xMax(), r.yMax()});
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Color c = *frontEnd->ReadPixel(x, y);
                if (std::fabs(c.r - ground.r) + std::fabs(c.g - ground.g) + std::fabs(c.b - ground.b) > 0.3f)
                    out.insert({x - x0, y - y0});
            }
        return out;
    }

    Canvas* MakeCanvas() { return SceneObject::Create("Canvas")->AddComponent<Canvas>(); }

    // Looks down on the floor at 45 degrees, as the game's camera does.
    Camera* SlantedCamera() {
        auto* o = SceneObject::Create("Main Camera");
        o->tag = Camera::kMainCameraTag;
        o->transform()->localPosition = {0, 14, -14};
        o->transform()->LookAt(Vec3(0, 0, 0));
        auto* cam = o->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 9;
        return cam;
    }
};

TEST_F(OffscreenPictureTest, WorldMeshesShowTheirColourWhereTheCameraPutsThem) {
    Camera* cam = SlantedCamera();
    // A large floor whose middle is nearer the camera than the faces of the box behind it.
    auto* floor = SceneObject::Create("Floor");
    floor->transform()->localScale = {10, 0.1f, 16};
    auto* floorMesh = floor->AddComponent<MeshRenderer>();
    floorMesh->material().color = {0.5f, 0.5f, 0.5f};
    // Pure emission: the same colour whatever the light.
    auto* box = SceneObject::Create("Box");
    box->transform()->localPosition = {3, 1, 2};
    auto* mesh = box->AddComponent<MeshRenderer>();
    mesh->material().color = Color::black();
    mesh->material().emissionColor = Color::red();
    auto* hidden = SceneObject::Create("Hidden");
    hidden->transform()->localPosition = {-3, 1, 2};
    hidden->AddComponent<MeshRenderer>()->material().emissionColor = Color::green();
    hidden->SetActive(false);

    Open();
    Frame();
    Vec2 boxAt = cam->WorldToScreenPoint({3, 1.5f, 2}).xy();
    Vec2 hiddenAt = cam->WorldToScreenPoint({-3, 1.5f, 2}).xy();
    ExpectColor(At(boxAt), Color::red(), "the box stands on the floor, drawn after it");
    Color floorColour = At(hiddenAt);
    EXPECT_LT(floorColour.g, 0.6f) << "an inactive object is not drawn";
    EXPECT_GT(floorColour.r, 0.3f) << "the floor is there";

    // The box moves; the next picture follows.
    box->transform()->localPosition = {-3, 1, 2};
    Frame();
    ExpectColor(At(hiddenAt), Color::red(), "drawn where it is now");
}

TEST_F(OffscreenPictureTest, ParticlesShowWhilePlayingAndNamesWithLabelsOn) {
    Camera* cam = SlantedCamera();
    auto* emitter = SceneObject::Create("Emitter");
    auto* ps = emitter->AddComponent<ParticleSystem>();
    ps->startColor = {0, 1, 0, 1};
    ps->startLifetime = 2.0f;
    auto* box = SceneObject::Create("Crate");
    box->transform()->localPosition = {0, 0.5f, -4};
    box->AddComponent<MeshRenderer>()->material().color = Color::black();

    Open();
    Frame();
    const Color ground{0.17f, 0.19f, 0.22f};
    Vec2 at = cam->WorldToScreenPoint({0, 0.75f, 0}).xy();
    Rect around(at.x - 150, at.y - 150, 300, 300);
    int green = Inked(around, ground);
    EXPECT_GT(green, 20) << "a playing effect shows particles";
    ps->Stop(true, true);
    Frame();
    EXPECT_EQ(Inked(around, ground), 0) << "stopped and cleared: nothing";

    if (!frontEnd->hasFont()) GTEST_SKIP() << "no font installed (fonts-wqy-microhei)";
    // The name is written in white over the (black) crate's middle.
    Vec2 crate = cam->WorldToScreenPoint({0, 0.5f, -4}).xy();
    Rect name(crate.x - 60, crate.y - 20, 120, 40);
    auto white = [&] {
        int n = 0;
        auto [x0, y1] = Pixel({name.xMin(), name.yMin()});
        auto [x1, y0] = Pixel({name.xMax(), name.yMax()});
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Color p = *frontEnd->ReadPixel(x, y);
                if (p.r > 0.8f && p.g > 0.8f && p.b > 0.8f) ++n;
            }
        return n;
    };
    EXPECT_EQ(white(), 0);
    frontEnd->SetShowLabels(true);
    Frame();
    EXPECT_GT(white(), 20) << "the object's name is written over it";
}

TEST_F(OffscreenPictureTest, ImagesFillsSpritesAndBars) {
    TempFolder root;
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        std::filesystem::create_directories(root / "ui");
        ASSERT_EQ(IMG_SavePNG(s, (root / "ui/green.png").c_str()), 0);
        SDL_FreeSurface(s);
    }
    resources.AddRoot(root.Path());

    Canvas* canvas = MakeCanvas();
    Transform* c = canvas->transform();
    MakeElement("Flat", c, {-300, 600}, {200, 200})->color = {1, 0, 1, 1};
    Image* ring = MakeElement("Ring", c, {300, 600}, {200, 200});
    ring->color = {0, 1, 1, 1};
    ring->type = ImageType::Filled;
    ring->fillAmount = 0.25f;  // radial from the top, clockwise: the top-right quarter
    Image* sprite = MakeElement("Sprite", c, {-300, 0}, {200, 200});
    sprite->sprite = "ui/green";
    Image* missing = MakeElement("Missing", c, {300, 0}, {200, 200});
    missing->sprite = "ui/none";
    missing->color = {0, 0, 1, 1};
    Image* half = MakeElement("Half", c, {0, -600}, {400, 100});
    half->color = Color::white();
    half->color.a = 0.5f;
    auto* group = half->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;

    Open();
    Frame();
    ExpectColor(At({240, 1560}), {1, 0, 1}, "a flat colour at its place");
    ExpectColor(At({540 + 300 + 50, 960 + 600 + 50}), {0, 1, 1}, "the filled quarter");
    Color unfilled = At({540 + 300 - 50, 960 + 600 + 50});
    EXPECT_LT(unfilled.g, 0.5f) << "the rest of the ring is empty";
    ExpectColor(At({240, 960}), {0, 1, 0}, "the sprite's pixels, white tint");
    ExpectColor(At({540 + 300 - 90, 960 - 90}), {0, 0, 1}, "a missing sprite shows its colour");
    // Half alpha times half group alpha over the dark ground: a quarter of the way to white.
    Color blended = At({540, 960 - 600});
    EXPECT_GT(blended.r, 0.3f);
    EXPECT_LT(blended.r, 0.5f);
}

TEST_F(OffscreenPictureTest, TextInEnglishAndChineseWithColourRuns) {
    Canvas* canvas = MakeCanvas();
    Transform* c = canvas->transform();
    Image* ground = MakeElement("Ground", c, {0, 0}, {1080, 1920});
    ground->color = Color::black();
    auto label = [&](const char* name, Vec2 pos, const std::string& text) {
        Text* t = MakeElement<Text>(name, c, pos, {400, 100});
        t->SetText(text);
        t->fontSize = 64;
        t->color = Color::white();
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    };
    label("English", {0, 600}, "Gearhaven");
    label("Zhong", {-250, 300}, "中");
    label("Guo", {250, 300}, "国");
    label("Runs", {0, 0}, "<color=#00FF00>GREEN</color>");
    label("Empty", {0, -300}, "");
    Text* typed = label("Typed", {0, -600}, "");
    auto* field = typed->gameObject()->AddComponent<InputField>();
    field->textComponent = typed;
    field->ActivateInputField();

    SdlFrontEnd& fe = Open();
    if (!fe.hasFont()) GTEST_SKIP() << "no font installed (fonts-wqy-microhei)";
    Frame();
    auto box = [](Vec2 pos) { return Rect(540 + pos.x - 200, 960 + pos.y - 50, 400, 100); };
    const Color black = Color::black();
    EXPECT_GT(Inked(box({0, 600}), black), 200) << "English text drawn";
    auto zhong = Mask(box({-250, 300}), black);
    auto guo = Mask(box({250, 300}), black);
    EXPECT_GT(zhong.size(), 100u) << "a Chinese character drawn";
    EXPECT_NE(zhong, guo) << "two different Chinese characters look different (not the missing-glyph box)";
    EXPECT_EQ(Inked(box({0, -300}), black), 0) << "an empty label draws nothing";
    EXPECT_GT(Inked(box({0, -600}), black), 10) << "the focused empty field shows its caret";

    // Every inked pixel of the green run is green.
    int green = 0, other = 0;
    Rect runs = box({0, 0});
    auto [x0, y1] = Pixel({runs.xMin(), runs.yMin()});
    auto [x1, y0] = Pixel({runs.xMax(), runs.yMax()});
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color p = *fe.ReadPixel(x, y);
            if (p.g > 0.5f && p.r < 0.2f && p.b < 0.2f) ++green;
            if (p.r > 0.3f || p.b > 0.3f) ++other;
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(OffscreenPictureTest, ScreenshotIsAPngOfThePicture) {
    Canvas* canvas = MakeCanvas();
    MakeElement("Flat", canvas->transform(), {0, 0}, {1080, 1920})->color = {1, 0.5f, 0, 1};
    Open(270, 480);
    Frame();
    TempFolder dir;
    ASSERT_TRUE(frontEnd->SaveScreenshot(dir / "shot.png"));
    SDL_Surface* s = IMG_Load((dir / "shot.png").c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 270);
    EXPECT_EQ(s->h, 480);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + 240 * rgba->pitch + 135 * 4;
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);

    LogCapture log;
    EXPECT_FALSE(frontEnd->SaveScreenshot(dir / "no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("screenshot"));
}

TEST_F(OffscreenPictureTest, LetterboxBarsStayBlack) {
    Canvas* canvas = MakeCanvas();
    MakeElement("Flat", canvas->transform(), {0, 0}, {4000, 4000})->color = Color::white();
    Open(960, 960);  // square: the portrait screen is 540 wide in the middle
    Frame();
    ExpectColor(*frontEnd->ReadPixel(100, 480), Color::black(), "left bar");
    ExpectColor(*frontEnd->ReadPixel(900, 480), Color::black(), "right bar");
    ExpectColor(*frontEnd->ReadPixel(480, 480), Color::white(), "the screen");
}

}  // namespace
}  // namespace gh::test
