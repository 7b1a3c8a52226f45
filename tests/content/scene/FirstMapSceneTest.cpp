// The first map's factory as the game loads it: it loads without an error, the main camera
// sees the start of the line, and the content checker finds the faults it is there to find.
#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/world/World.h"
#include "src/camera/CameraCtrlt.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "tests/boot/BootFixture.h"
#include "tools/contentcheck/ContentCheck.h"

namespace content_scene_test {
namespace {

using FirstMapSceneTest = boot_test::BootFixture;

TEST_F(FirstMapSceneTest, LoadsWithoutAnErrorAndShowsTheFirstSlotAndTheCarSpawnToTheMainCamera) {
    // The map's tables are loaded before its scene, as the loading screen does.
    ASSERT_TRUE(OxTable::Instance().Init(LoadManager::kMap1Table));
    ConfigManager::Instance().Init();
    gh::LogCapture log;
    ASSERT_TRUE(engine.sceneManager().LoadScene("GameScene"));
    Step();
    for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
    gh::Camera* main = gh::Camera::main();
    ASSERT_NE(main, nullptr);
    // A new game builds the first line of station 1; the first car body comes from (-38, 1.2, 65.46).
    StepSeconds(5.0f);
    gh::SceneObject* slot = gh::SceneObject::Find("Machine1_1");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->tag, "machine1");
    for (gh::Vec3 p : {slot->transform()->position(), gh::Vec3(-38.0f, 1.204f, 65.46f)}) {
        gh::Vec3 v = main->WorldToViewportPoint(p);
        EXPECT_TRUE(v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f) << v.x << ", " << v.y;
    }
    ASSERT_NE(gh::SceneObject::FindWithTag("AllMovePoint"), nullptr);
    EXPECT_EQ(gh::SceneObject::FindWithTag("AllMovePoint")->transform()->childCount(), 33);
    EXPECT_NE(gh::SceneObject::Find("CarList"), nullptr);
}

TEST_F(FirstMapSceneTest, StationClipsNeverPlayOnTheirOwn) {
    ASSERT_TRUE(engine.sceneManager().LoadScene("GameScene"));
    StepSeconds(2.0f);
    for (gh::SceneObject* slot : gh::SceneObject::FindGameObjectsWithTag("machine2")) {
        auto* player = slot->GetComponent<gh::ClipPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->IsPlaying()) << slot->name;
    }
}

TEST_F(FirstMapSceneTest, CameraBoundsSpanTheMapWidthAndGrowDownTheLine) {
    ASSERT_TRUE(engine.sceneManager().LoadScene("GameScene"));
    Step();
    CameraCtrlt* live = CameraCtrlt::Instance;
    ASSERT_NE(live, nullptr);
    float lastMinZ = 1e9f;
    for (CamSizeEnum step : {CamSizeEnum::Level1, CamSizeEnum::Level2, CamSizeEnum::Level3, CamSizeEnum::Level4,
                             CamSizeEnum::LevelMax}) {
        ASSERT_TRUE(live->SetBounds(step));
        const gh::Bounds& b = live->minBounds();
        EXPECT_NEAR(b.min().x, -110.0f, 0.5f);  // car park on the left to the rooms on the right
        EXPECT_NEAR(b.max().x, 60.0f, 0.5f);
        EXPECT_GT(b.max().z, 65.0f);            // the road and the car spawn stay inside
        EXPECT_LT(b.min().z, lastMinZ);         // each step opens more rows
        lastMinZ = b.min().z;
    }
    EXPECT_LT(lastMinZ, -38.0f);  // the last row and the shipping yard
}

TEST(ContentCheckTest, TheShippedContentHasNoProblem) {
    contentcheck::Checker checker;
    contentcheck::RunAllChecks(checker);
    for (const std::string& p : checker.problems()) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace content_scene_test
