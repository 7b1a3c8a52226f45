// The first map's real scene, started as the game starts it from a save whose tutorial is over,
// with every station built and a stand-in for the workers: car bodies run through the whole line
// and are sold.
#include <gtest/gtest.h>

#include "engine/anim/Anim.h"
#include "src/factory/CarPartController.h"
#include "src/factory/LevelDataManager.h"
#include "src/factory/stations/MachineBase.h"
#include "src/state/GlobalData.h"
#include "src/state/RecordManager.h"
#include "tests/boot/BootFixture.h"

namespace {

// Stands in for the workers: resumes every paused station a moment after it paused.
class StandInWorker : public gh::Component {
public:
    void Update() override {
        for (MachineBase* m : gh::Object::FindObjectsOfType<MachineBase>())
            if (m->EnableAIProcess) m->ContinuePlay_M();
    }
};

// The game's engine as the app sets it up: clip events find their asset arguments.
class FirstMapLineTest : public boot_test::BootFixture {
protected:
    FirstMapLineTest() {
        gh::AnimSystem::Of(engine).SetAssetResolver(
            [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
    }
};

TEST_F(FirstMapLineTest, CarsAreSoldWhenTheTutorialIsOver) {
    SaveSceneDomain record;
    record.sceneNum = 1;
    record.guid1Over = true;
    GameDataDomain map;
    map.guidDomain.isOverGuid = true;
    record.sceneDomainDict.emplace(1, map);
    Store().Save<std::string>("ghvn", "FileName", "ghvn");
    Store().Save("ghvn", "qorv123", record);
    SetTableBytesLoader(nullptr);
    StartGearhaven(engine);
    ASSERT_TRUE(RunUntilLoaded(10.0f));
    ASSERT_EQ(ActiveScene(), "GameScene");
    ASSERT_NE(LevelDataManager::Existing(), nullptr);
    auto* worker = gh::SceneObject::Create("Worker")->AddComponent<StandInWorker>();
    int handedToStation9 = 0;
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        "Machine9_1",
        Oxbow::OxMessageT::MessageDelegateCar(worker, [&](gh::SceneObject*) { ++handedToStation9; }),
        Oxbow::DelegeteType::SINGULAR);
    for (int n = 2; n <= 9; ++n)
        Oxbow::OxMessageT::Instance().SendMessage_M("switchLevel", std::to_string(n));
    StepSeconds(180.0f);
    GlobalData* hub = GlobalData::Instance;
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->saveDomain);
    // Bodies were sold (the save holds station 1 only, which counts each sale) after passing the
    // last station.
    EXPECT_GT(hub->saveDomain->upgradeDict.at(1).madeNum, 5);
    EXPECT_GT(handedToStation9, 5);
    EXPECT_EQ(hub->usedMachineOccupiedNum, 0);
}

}  // namespace
