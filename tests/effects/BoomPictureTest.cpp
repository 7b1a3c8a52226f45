// The reward burst drawn: in an off-screen picture of the game's screen the coins sit in the four
// quadrants around the middle while they hold, and are gone once they have landed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/backend_sdl/SdlFrontEnd.h"
#include "engine/core/Random.h"
#include "src/factory/burst/BoomAward.h"
#include "tests/effects/EffectsFixture.h"

namespace effects_test {
namespace {

using gh::Color;
using gh::Vec2;

constexpr float kScale = 0.5f;  // 540 x 960 picture of the 1080 x 1920 screen

class BoomPictureTest : public EffectsFixture {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        gh::SdlFrontEndSettings s;
        s.target = gh::SdlFrontEndSettings::Target::Offscreen;
        s.width = 540;
        s.height = 960;
        s.audio = false;
        std::string error;
        frontEnd = gh::SdlFrontEnd::Create(engine, s, &error);
        ASSERT_TRUE(frontEnd) << "no off-screen front end: " << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            frontEnd->PumpEvents();
            Step();
            frontEnd->Draw();
        }
    }
    // Coin-coloured pixels in the screen rectangle [x0, x1) x [y0, y1).
    int Gold(float x0, float x1, float y0, float y1) const {
        int n = 0;
        for (float y = y0; y < y1; y += 1.0f / kScale)
            for (float x = x0; x < x1; x += 1.0f / kScale) {
                auto c = frontEnd->ReadPixel(static_cast<int>(std::floor(x * kScale)),
                                             static_cast<int>(std::floor((kScreenH - y) * kScale)));
                if (c && c->r > 0.8f && c->g > 0.5f && c->b < 0.4f) ++n;
            }
        return n;
    }

    std::unique_ptr<gh::SdlFrontEnd> frontEnd;
};

TEST_F(BoomPictureTest, CoinsHoldInTheFourQuadrantsThenLand) {
    EffectsManager* effects = MakeEffects();
    effects->effectBoom = resources.Get<gh::TemplateAsset>("Prefabs/Effects/effectBoom");
    effects->rectBoomParent = uiRoot;
    gh::Random::InitState(3);
    effects->ShowMoneyAndDiaBoom(BoomAwardType::Money);
    Frames(36);  // 0.6 s: scattered and holding
    const float cx = kScreenW / 2, cy = kScreenH / 2;
    EXPECT_GT(Gold(cx + 20, cx + 240, cy, cy + 330), 50) << "up right";
    EXPECT_GT(Gold(cx + 20, cx + 240, cy - 330, cy), 50) << "down right";
    EXPECT_GT(Gold(cx - 290, cx - 20, cy - 330, cy), 50) << "down left";
    EXPECT_GT(Gold(cx - 290, cx - 20, cy, cy + 330), 50) << "up left";
    EXPECT_EQ(Gold(0, kScreenW, 0, 300), 0) << "nothing near the bottom";
    Frames(48);  // 1.4 s: landed and gone
    EXPECT_EQ(Gold(0, kScreenW, 0, kScreenH), 0);
}

}  // namespace
}  // namespace effects_test
