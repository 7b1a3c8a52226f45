// The second map's tuk-tuk factory as the game loads it: it loads without an error, the main camera
// sees the start of the line, and the first body waits at station 1 for a worker and sells after.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Anim.h"
#include "engine/world/World.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/factory/stations/IndiaMachineBase.h"
#include "src/framework/TestSound.h"
#include "src/state/GlobalData.h"
#include "tests/boot/BootFixture.h"

namespace content_scene_test {
namespace {

class SecondMapSceneTest : public boot_test::BootFixture {
protected:
    SecondMapSceneTest() {
        gh::AnimSystem::Of(engine).SetAssetResolver(
            [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
    }
    void LoadMap() {
        ASSERT_TRUE(OxTable::Instance().Init(LoadManager::kMap2Table));
        ConfigManager::Instance().Init();
        ASSERT_TRUE(engine.sceneManager().LoadScene("india_new"));
    }
};

TEST_F(SecondMapSceneTest, LoadsWithoutAnErrorAndShowsTheFirstSlotAndTheBodyStartToTheMainCamera) {
    gh::LogCapture log;
    LoadMap();
    Step();
    StepSeconds(5.0f);
    for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
    gh::SceneObject* gui = gh::SceneObject::Find("GUI");
    ASSERT_NE(gui, nullptr);
    EXPECT_NE(gui->transform()->Find("normal"), nullptr);
    EXPECT_NE(gui->transform()->Find("popup"), nullptr);
    gh::SceneObject* uiCamera = gh::SceneObject::Find("UICamera");
    ASSERT_NE(uiCamera, nullptr);
    gh::Camera* main = gh::Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->gameObject(), uiCamera);
    EXPECT_NE(TestSound::Existing(), nullptr);
    gh::SceneObject* slot = gh::SceneObject::Find("Machine1_1");
    ASSERT_NE(slot, nullptr);
    gh::SceneObject* path = gh::SceneObject::FindWithTag("AllMovePoint");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->transform()->childCount(), 22);
    for (gh::Vec3 p : {slot->transform()->position(), path->transform()->GetChild(0)->position()}) {
        gh::Vec3 v = main->WorldToViewportPoint(p);
        EXPECT_TRUE(v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f) << v.x << ", " << v.y;
    }
    EXPECT_NE(gh::SceneObject::FindWithTag("IndiaCarList"), nullptr);
    for (const char* absent : {"WardrobeRoot", "FitnessRoomFirst", "CarList"})
        EXPECT_EQ(gh::SceneObject::Find(absent), nullptr) << absent;
}

TEST_F(SecondMapSceneTest, TheFirstBodyWaitsAtStationOneForAWorkerAndIsSoldAfterIt) {
    LoadMap();
    StepSeconds(8.0f);
    gh::SceneObject* slot = gh::SceneObject::Find("Machine1_1");
    ASSERT_NE(slot, nullptr);
    auto* station = slot->GetComponent<IndiaMachineBase>();
    ASSERT_NE(station, nullptr);
    gh::SceneObject* body = gh::SceneObject::Find("carPart1");
    ASSERT_NE(body, nullptr) << "no tuk-tuk body came down the line";
    gh::Vec3 d = body->transform()->position() - slot->transform()->GetChild(0)->position();
    EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.5f) << "the body stands at its slot";
    EXPECT_TRUE(station->EnableAIProcess) << "the clip has paused for a worker";

    ASSERT_NE(GlobalData::Instance, nullptr);
    const gh::BigInt before = GlobalData::Instance->GetMoney();
    station->ContinueMachineAnim();  // the worker leaves
    StepSeconds(8.0f);
    EXPECT_GT(GlobalData::Instance->GetMoney(), before) << "the body is sold at the end of the built line";
    EXPECT_NE(gh::SceneObject::Find("carPart2"), nullptr) << "station 1's end gives the maker the next body";
}

}  // namespace
}  // namespace content_scene_test
