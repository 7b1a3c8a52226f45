// The loading screen: the progress bar against a slow scene load, long frames, map changes,
// overlapping loads, the teardown of the old map, a table file that fails, the two looks, the
// dots and the UI camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "src/boot/DotsLoadAnim.h"
#include "src/data/OxTable.h"
#include "src/factory/BuildingDataManager.h"
#include "src/factory/CarPartController.h"
#include "src/factory/CarPartManager.h"
#include "src/factory/LevelDataManager.h"
#include "src/framework/OxPool.h"
#include "src/services/OxNetworkUtil.h"
#include "tests/boot/BootFixture.h"

namespace boot_test {
namespace {

constexpr float kFrame = gh::test::TestEngine::kFrame;
constexpr float kStepMax = 20.0f * kFrame + 1e-4f;  // the bar never moves faster than 20 a second

class LoadManagerTest : public MapFixture {
protected:
    // Boots and plays until the first map has loaded.
    void StartOnMap1() {
        Boot();
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), "GameScene");
        tablesAsked.clear();
    }
    float Bar() { return Loader().progressValue; }
    std::vector<bool> DotsShown() {
        std::vector<bool> shown;
        for (const auto& dot : DotsLoadAnim::Instance->dots) shown.push_back(dot->gameObject()->activeSelf());
        return shown;
    }
};

TEST_F(LoadManagerTest, TheBarHoldsJustAbove60UntilTheSceneIs90PercentLoadedThenRunsTo100Once) {
    engine.sceneManager().loadFrames = 300;  // five seconds
    Boot();
    float last = 0.0f;
    int frames = 0;
    while (!engine.sceneManager().isLoading() && frames < 1000) {
        Step();
        ++frames;
        EXPECT_LE(Bar() - last, kStepMax);
        last = Bar();
    }
    // The load starts in the frame after the bar first passes 60, about three seconds in.
    EXPECT_NEAR(frames * kFrame, 3.05f, 0.05f);
    EXPECT_GT(Bar(), 60.0f);
    EXPECT_LE(Bar(), 60.0f + kStepMax);
    const float held = Bar();

    StepSeconds(4.5f);  // still loading
    EXPECT_FLOAT_EQ(Bar(), held);
    EXPECT_FALSE(Loader().canContinue);
    EXPECT_EQ(loadsDone, 0);
    EXPECT_NEAR(Loader().progressor->value(), held / 100.0f, 1e-6f);

    frames = 0;
    while (!Loader().isLoadDone && frames < 1000) {
        Step();
        ++frames;
        EXPECT_LE(Bar() - last, kStepMax);
        last = Bar();
    }
    EXPECT_NEAR(frames * kFrame, 0.5f + (100.0f - held) / 20.0f, 0.1f);
    EXPECT_GE(Bar(), 100.0f);
    EXPECT_FLOAT_EQ(Loader().progressor->value(), 1.0f);
    EXPECT_EQ(loadsDone, 1);
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_FALSE(LoadingScreenShown());
    StepSeconds(3.0f);
    EXPECT_EQ(loadsDone, 1);
}

TEST_F(LoadManagerTest, AVeryLongFrameJumpsTheBarAndTheLoadStartsOnTheNextFrame) {
    Boot();
    Step(4.0f);  // start-up and a four-second frame
    EXPECT_FLOAT_EQ(Bar(), 80.0f);
    EXPECT_FALSE(Loader().canLoadScene3);
    EXPECT_FALSE(engine.sceneManager().isLoading());
    Step();
    EXPECT_TRUE(Loader().canLoadScene3);
    EXPECT_TRUE(engine.sceneManager().isLoading());
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(loadsDone, 1);
}

TEST_F(LoadManagerTest, AMapChangeShowsTheMapsPictureAndNameAndMap3KeepsThem) {
    StartOnMap1();
    EXPECT_EQ(Loader().versionText->text(), "v1.0.0");
    EXPECT_EQ(gh::EventSystem::Current().pixelDragThreshold, gh::Screen::height() / 50);

    Loader().LoadScene(2, true);
    EXPECT_TRUE(LoadingScreenShown());
    EXPECT_FALSE(Loader().startLoadObj->activeSelf());
    EXPECT_TRUE(Loader().sceneLoadObj->activeSelf());
    EXPECT_EQ(Loader().bgcar->sprite, "ui/loading/sceneBgCar2");
    EXPECT_EQ(Loader().txtSceneChanegFirmName->text(), "印度突突车加工厂");
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EXPECT_FALSE(Loader().isLoadDone);
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(ActiveScene(), "india_new");

    Loader().LoadScene(3, true);
    EXPECT_EQ(Loader().bgcar->sprite, "ui/loading/sceneBgCar2");
    EXPECT_EQ(Loader().txtSceneChanegFirmName->text(), "印度突突车加工厂");
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(ActiveScene(), "GameScene");

    Loader().LoadScene(1, true);
    EXPECT_EQ(Loader().bgcar->sprite, "ui/loading/sceneBgCar1");
    EXPECT_EQ(Loader().txtSceneChanegFirmName->text(), "经典汽车加工厂");
    EXPECT_EQ(tablesAsked, (std::vector<std::string>{"GameTableK2", "GameTableK1", "GameTableK1"}));
    EXPECT_EQ(loadsDone, 3);
}

TEST_F(LoadManagerTest, EveryLoadSendsTheAdParametersAndStartRequests) {
    StartOnMap1();
    Loader().LoadScene(2, true);
    EXPECT_EQ(web->RequestsTo(std::string(OxNetworkUtil::kAdConfigPath)).size(), 2u);
    auto starts = web->RequestsTo(std::string(OxNetworkUtil::kStartPath));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts.back().body.find("\"sceneId\":2"), std::string::npos) << starts.back().body;
}

TEST_F(LoadManagerTest, ASecondLoadWhileTheSceneIsLoadingReplacesTheFirst) {
    engine.sceneManager().loadFrames = 300;
    Boot();
    while (!engine.sceneManager().isLoading()) Step();  // map 1's scene is on its way

    Loader().LoadScene(2, true);
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EXPECT_FALSE(engine.sceneManager().isLoading());  // the first load is dropped
    EXPECT_EQ(tablesAsked, (std::vector<std::string>{"GameTableK1", "GameTableK2"}));
    ASSERT_TRUE(RunUntilLoaded(30.0f));
    EXPECT_EQ(ActiveScene(), "india_new");
    StepSeconds(6.0f);
    EXPECT_EQ(loadsDone, 1);
    EXPECT_EQ(maps["GameScene"].awoken, 0);  // map 1's scene never came
    EXPECT_EQ(ActiveScene(), "india_new");
}

TEST_F(LoadManagerTest, ASecondLoadWhileTheBarRunsTo100FreezesTheArrivedMapAndRaisesOnce) {
    Boot();
    while (ActiveScene() != "GameScene") Step();
    ASSERT_FALSE(Loader().isLoadDone);  // the bar is on its way from 60 to 100
    const int updates = maps["GameScene"].updates;

    Loader().LoadScene(2, true);
    StepSeconds(0.2f);
    EXPECT_EQ(maps["GameScene"].updates, updates);
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(ActiveScene(), "india_new");
    StepSeconds(3.0f);
    EXPECT_EQ(loadsDone, 1);
}

TEST_F(LoadManagerTest, AMapChangeTearsTheOldMapDownAndItStopsUpdating) {
    engine.sceneManager().loadFrames = 120;
    StartOnMap1();
    Oxbow::OxPool& pools = Oxbow::OxPool::Instance();
    gh::SceneObject* car;
    {
        gh::SceneManager::CreationScope scope(engine.sceneManager(), *engine.sceneManager().templateScene());
        car = gh::SceneObject::Create("Car_Prefab1");
    }
    pools.Regist("Car_Pool", car, 3);
    gh::Ref<gh::SceneObject> clone(pools.Create("Car_Pool"));
    gh::Ref<gh::SceneObject> registries[] = {
        LevelDataManager::Instance().gameObject(), BuildingDataManager::Instance().gameObject(),
        CarPartController::Instance().gameObject(), CarPartManager::Instance().gameObject()};
    ASSERT_NE(Oxbow::OxMessageT::Existing(), nullptr);  // the map's probe uses the bus
    const int updates = maps["GameScene"].updates;

    Loader().LoadScene(2, true);
    EXPECT_EQ(Oxbow::OxMessageT::Existing(), nullptr);
    EXPECT_FALSE(clone);
    EXPECT_TRUE(pools.ItemsToPool.empty());
    EXPECT_EQ(Oxbow::OxPool::Existing(), &pools);  // the pool service stays
    for (const auto& r : registries) EXPECT_FALSE(r);
    EXPECT_EQ(LevelDataManager::Existing(), nullptr);

    StepSeconds(3.5f);  // the old scene is still the active one, frozen
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(maps["GameScene"].updates, updates);
    EXPECT_EQ(Oxbow::OxMessageT::Existing(), nullptr);

    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(ActiveScene(), "india_new");
    EXPECT_GT(maps["india_new"].updates, 0);
}

TEST_F(LoadManagerTest, ATableFileThatFailsStopsTheLoadWithAMessageAndKeepsThePreviousTables) {
    StartOnMap1();
    failingTables = {"GameTableK2"};
    const auto previous = OxTable::Instance().GameTable;
    gh::LogCapture log;

    Loader().LoadScene(2, true);
    EXPECT_EQ(OxTable::Instance().GameTable, previous);
    EXPECT_NE(Loader().noticeText->text().find("GameTableK2"), std::string::npos);
    EXPECT_TRUE(log.Contains("GameTableK2"));
    StepSeconds(8.0f);
    EXPECT_FALSE(engine.sceneManager().isLoading());
    EXPECT_FALSE(Loader().isLoadDone);
    EXPECT_TRUE(LoadingScreenShown());
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EXPECT_EQ(loadsDone, 1);  // only the first map's
    EXPECT_EQ(maps["india_new"].built, 0);

    // Asking again once the file is there loads the map.
    failingTables.clear();
    Loader().LoadScene(2, true);
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(ActiveScene(), "india_new");
    EXPECT_EQ(Loader().noticeText->text(), "");
}

TEST_F(LoadManagerTest, TheDotsWalkAlongTheRowOnAMapChange) {
    StartOnMap1();
    Loader().LoadScene(2, true);
    ASSERT_NE(DotsLoadAnim::Instance, nullptr);
    EXPECT_TRUE(DotsLoadAnim::Instance->canAnim);
    const float interval = DotsLoadAnim::Instance->dotAnimInterval;
    EXPECT_EQ(DotsShown(), (std::vector<bool>{true, false, false}));
    StepSeconds(interval + 0.02f);
    EXPECT_EQ(DotsShown(), (std::vector<bool>{false, true, false}));
    StepSeconds(interval);
    EXPECT_EQ(DotsShown(), (std::vector<bool>{false, false, true}));
    StepSeconds(interval);
    EXPECT_EQ(DotsShown(), (std::vector<bool>{true, false, false}));  // back to the first
}

TEST_F(LoadManagerTest, TheLoadingCanvasIsDrawnByTheActiveScenesUICamera) {
    Boot();
    auto* canvas = Loader().GetComponent<gh::Canvas>();
    Step();
    ASSERT_TRUE(canvas->worldCamera);
    gh::SceneObject* bootCamera = canvas->worldCamera->gameObject();
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_TRUE(canvas->worldCamera);
    EXPECT_NE(canvas->worldCamera->gameObject(), bootCamera);
    EXPECT_EQ(canvas->worldCamera->gameObject()->scene(), engine.sceneManager().GetActiveScene());
    EXPECT_EQ(canvas->worldCamera->gameObject()->name, "UICamera");
}

}  // namespace
}  // namespace boot_test
