// The first map's factory as the game loads it: it loads without an error, the main camera
// sees the start of the line, and the content checker finds the faults it is there to find.
#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "engine/world/World.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "tests/boot/BootFixture.h"
#include "tools/contentcheck/ContentCheck.h"

namespace content_scene_test {
namespace {

using FirstMapSceneTest = boot_test::BootFixture;

TEST_F(FirstMapSceneTest, LoadsWithoutAnErrorAndShowsTheFirstStationToTheMainCamera) {
    // The map's tables are loaded before its scene, as the loading screen does.
    ASSERT_TRUE(OxTable::Instance().Init(LoadManager::kMap1Table));
    ConfigManager::Instance().Init();
    gh::LogCapture log;
    ASSERT_TRUE(engine.sceneManager().LoadScene("GameScene"));
    Step();
    for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
    gh::Camera* main = gh::Camera::main();
    ASSERT_NE(main, nullptr);
    for (int line = 1; line <= 4; ++line) {
        gh::SceneObject* slot = gh::SceneObject::Find("Machine1_" + std::to_string(line));
        ASSERT_NE(slot, nullptr) << line;
        EXPECT_EQ(slot->tag, "machine1");
        gh::Vec3 v = main->WorldToViewportPoint(slot->transform()->position());
        EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) << line << " at " << v.x << ", " << v.y;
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

TEST(ContentCheckTest, TheShippedContentHasNoProblem) {
    contentcheck::Checker checker;
    contentcheck::RunAllChecks(checker);
    for (const std::string& p : checker.problems()) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace content_scene_test
