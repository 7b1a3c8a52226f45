// The first map's factory as the game loads it: it loads without an error, the main camera
// sees the start of the line, and the content checker finds the faults it is there to find.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Anim.h"
#include "engine/world/World.h"
#include "src/camera/CameraCtrlt.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/factory/stations/MachineBase.h"
#include "src/state/GlobalData.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/routes/TargetEnum.h"
#include "tests/boot/BootFixture.h"
#include "tools/contentcheck/ContentCheck.h"

namespace content_scene_test {
namespace {

// The game's engine as the app sets it up: clip events find their asset arguments.
class FirstMapSceneTest : public boot_test::BootFixture {
protected:
    FirstMapSceneTest() {
        gh::AnimSystem::Of(engine).SetAssetResolver(
            [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
    }
};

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

TEST_F(FirstMapSceneTest, TheFirstCarBodyWaitsAtStationOneForAWorkerAndIsSoldAfterIt) {
    ASSERT_TRUE(OxTable::Instance().Init(LoadManager::kMap1Table));
    ConfigManager::Instance().Init();
    ASSERT_TRUE(engine.sceneManager().LoadScene("GameScene"));
    StepSeconds(8.0f);
    gh::SceneObject* slot = gh::SceneObject::Find("Machine1_1");
    ASSERT_NE(slot, nullptr);
    auto* station = slot->GetComponent<MachineBase>();
    ASSERT_NE(station, nullptr);
    gh::SceneObject* car = gh::SceneObject::Find("Car1");
    ASSERT_NE(car, nullptr);
    gh::Vec3 d = car->transform()->position() - slot->transform()->GetChild(0)->position();
    EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.5f) << "the car body stands at its slot";
    EXPECT_TRUE(station->EnableAIProcess) << "the clip has paused for a worker";
    EXPECT_EQ(station->MachineIsOccupied(), "已占用");

    ASSERT_NE(GlobalData::Instance, nullptr);
    const gh::BigInt before = GlobalData::Instance->GetMoney();
    station->ContinuePlay_M();  // the worker leaves
    StepSeconds(6.0f);
    EXPECT_NE(gh::SceneObject::Find("Car2"), nullptr) << "station 1's end gives the spawner the next car";
    EXPECT_GT(GlobalData::Instance->GetMoney(), before) << "the car body is sold at the end of the built line";
}

// A worker let in at the entrances walks the network: queue, wardrobe, a station's work point where
// the waiting clip resumes when he leaves. Spawned by hand as a spawner does it.
TEST_F(FirstMapSceneTest, AWorkerWalksFromTheEntrancesToStationOneAndLetsItsClipRunOn) {
    ASSERT_TRUE(OxTable::Instance().Init(LoadManager::kMap1Table));
    ConfigManager::Instance().Init();
    ASSERT_TRUE(engine.sceneManager().LoadScene("GameScene"));
    StepSeconds(8.0f);  // the first car body waits at station 1
    auto* station = gh::SceneObject::Find("Machine1_1")->GetComponent<MachineBase>();
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(station->EnableAIProcess);

    gh::SceneObject* worker = resources.Get<gh::SceneObject>("Prefabs/AI/Passenger1");
    ASSERT_NE(worker, nullptr);
    gh::SceneObject* spawner = gh::SceneObject::Find("WalkIn");
    ASSERT_NE(spawner, nullptr);
    gh::SceneObject* w = gh::Object::Instantiate(*worker, spawner->transform()->position(), gh::Quat::identity());
    auto* ai = w->GetComponent<OxAILerp>();
    ASSERT_NE(ai, nullptr);
    ai->TargetGroupList = {TargetEnum::EntrMP};
    ai->MoveToNextTarget(true);
    const gh::BigInt before = GlobalData::Instance->GetMoney();
    bool worked = false;
    for (int i = 0; i < 120 * 60 && !worked; ++i) {
        Step();
        worked = GlobalData::Instance->GetMoney() > before;
    }
    EXPECT_TRUE(worked) << "the worker never let station 1 finish its car body; he is at "
                        << w->transform()->position().x << ", " << w->transform()->position().z;
}

TEST(ContentCheckTest, TheShippedContentHasNoProblem) {
    contentcheck::Checker checker;
    contentcheck::RunAllChecks(checker);
    for (const std::string& p : checker.problems()) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace content_scene_test
