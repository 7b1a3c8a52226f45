// Frame cost of a busy first-map factory: all 36 station slots working on a car body each (their
// scripts looking ahead every frame) while 20 more car bodies roll down the line asking for a
// free slot of station 1 every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Core.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sched/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/world/World.h"
#include "src/factory/EntranceManager.h"
#include "src/factory/FactoryTypes.h"
#include "src/factory/LevelDataManager.h"
#include "src/factory/line/CarMove.h"
#include "src/factory/line/MachineCreateManager.h"
#include "src/factory/stations/MachineProperties.h"
#include "src/factory/stations/MachineStations.h"
#include "src/framework/FrameworkTypes.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxPool.h"

namespace {

const char* const kClips[] = {"jiqi_01Change_1", "jiqi_02_1", "jiqi_03_1", "jiqi_04_1", "jiqi_05_1",
                              "jiqi_06_1",       "jiqi_07_1", "jiqi_08_1", "jiqi_09_1"};

gh::Vec3 PointPos(int i) {
    return {-38.0f, 1.204f, 65.46f - 3.0f * static_cast<float>(i + 1)};
}

struct Factory {
    gh::Engine engine;
    static constexpr int kMovingCars = 20;

    Factory() {
        gh::Log::SetConsoleEnabled(false);
        gh::TypeRegistry& types = gh::TypeRegistry::Of(engine);
        gh::RegisterWorldTypes(types);
        gh::RegisterAnimTypes(types);
        gh::RegisterTweenTypes(types);
        RegisterFrameworkTypes(types);
        RegisterFactoryTypes(types);
        gh::Scheduler::Of(engine);
        gh::AnimSystem::Of(engine);
        gh::TweenManager::Of(engine);
        gh::Resources& res = gh::Resources::Of(engine);
        gh::RegisterWorldAssetKinds(res);
        res.AddRoot(std::filesystem::path(GH_CONTENT_DIR) / ".." / "tests" / "factory" / "fixtures");
        engine.sceneManager().AddScene("GameScene", [](gh::Scene&) {
            Build();
            return true;
        });
        engine.sceneManager().LoadScene("GameScene");
        for (int n = 2; n <= 9; ++n) Send("switchLevel", std::to_string(n));
        for (int n = 1; n <= 9; ++n)
            for (int j = 0; j < 3; ++j) Send("CreateNew", "Machine" + std::to_string(n));
        // Every slot works on a car body of its own.
        for (int k = 1; k <= 9; ++k)
            for (int j = 1; j <= 4; ++j) {
                gh::SceneObject* slot =
                    gh::SceneObject::Find("Slot" + std::to_string(k) + "_" + std::to_string(j));
                gh::SceneObject* body = Oxbow::OxPool::Instance().Create("Car_Pool");
                body->SetActive(true);
                auto* car = body->GetComponent<CarMove>();
                car->isRun = "停止";
                Oxbow::OxMessageT::Instance().SendMessage_M(
                    "Machine" + std::to_string(k) + "_" + std::to_string(j), body);
                MachineBase* m = FirstMapStation(*slot, k);
                m->machineIsOccupied = "已占用";
                m->PlayAnim_M();
            }
        TopUp();
        for (int i = 0; i < 120; ++i) Step();  // spread the moving bodies down the line
    }

    static void Send(const std::string& key, const std::string& text) {
        Oxbow::OxMessageT::Instance().SendMessage_M(key, text);
    }

    static void Build() {
        gh::SceneObject* levels = gh::SceneObject::Create("Levels");
        levels->tag = "All_L";
        for (int k = 1; k <= 9; ++k) {
            gh::SceneObject* stage =
                gh::SceneObject::Create("Stage" + std::to_string(k), levels->transform());
            gh::SceneObject::Create("Floor", stage->transform());
            gh::SceneObject::Create("Top", stage->transform());
        }
        gh::SceneObject::Create("CarList");
        gh::SceneObject* path = gh::SceneObject::Create("Path");
        path->tag = "AllMovePoint";
        for (int i = 0; i < 33; ++i)
            gh::SceneObject::Create("P" + std::to_string(i), path->transform())->transform()->localPosition =
                PointPos(i);
        gh::SceneObject* setUpObject = gh::SceneObject::Create("EntranceManager");
        EntranceManager* setUp = setUpObject->AddComponent<EntranceManager>();
        for (int k = 1; k <= 9; ++k)
            for (int j = 1; j <= 4; ++j) {
                gh::SceneObject* slot =
                    gh::SceneObject::Create("Slot" + std::to_string(k) + "_" + std::to_string(j));
                slot->tag = "machine" + std::to_string(k);
                slot->transform()->localPosition =
                    PointPos(3 * k) + gh::Vec3{4.0f * static_cast<float>(j), 0.0f, 0.0f};
                gh::SceneObject::Create("Trigger", slot->transform());
                gh::SceneObject::Create("Effect", slot->transform());
                slot->AddComponent<MachineProperties>()->DetailMachineType =
                    static_cast<MachineType>(9 + 4 * (k - 1) + (j - 1));
                auto clip = std::make_shared<gh::AnimationClip>();
                clip->name = kClips[k - 1];
                clip->length = 100000.0f;
                slot->AddComponent<gh::ClipPlayer>()->AddClip(clip);
                setUp->allMachineList.emplace_back(slot->transform());
            }
        TransformList* points[] = {&setUp->levelPoint1, &setUp->levelPoint2, &setUp->levelPoint3,
                                   &setUp->levelPoint4, &setUp->levelPoint5, &setUp->levelPoint6,
                                   &setUp->levelPoint7, &setUp->levelPoint8, &setUp->levelPoint9};
        for (int i = 0; i < 33; ++i) points[std::min(8, i / 4)]->emplace_back(path->transform()->GetChild(i));
    }

    // Keeps 20 bodies on the line (sold ones come back from the pool).
    void TopUp() {
        int moving = 0;
        for (CarMove* c : gh::Object::FindObjectsOfType<CarMove>())
            if (c->isRun == "运动") ++moving;
        for (; moving < kMovingCars; ++moving) MachineCreateManager::Instance().MachineCreateInit();
    }

    void Step() { engine.Step(1.0f / 60.0f); }
};

void BM_BusyFactoryFrame(benchmark::State& state) {
    Factory factory;
    int frames = 0;
    for (auto _ : state) {
        factory.Step();
        if (++frames % 30 == 0) {
            state.PauseTiming();
            factory.TopUp();
            state.ResumeTiming();
        }
    }
    int moving = 0;
    for (CarMove* c : gh::Object::FindObjectsOfType<CarMove>()) moving += c->isRun == "运动";
    state.counters["moving_cars"] = moving;
    state.counters["busy_slots"] = 36;
}
BENCHMARK(BM_BusyFactoryFrame)->Unit(benchmark::kMicrosecond);

// The free-slot search and the all-occupied test alone, as one car body or station script asks.
void BM_SearchAllOccupied(benchmark::State& state) {
    Factory factory;
    LevelDataManager& registry = *LevelDataManager::Existing();
    for (auto _ : state) {
        registry.SearchUsefulMachine("machine1");
        benchmark::DoNotOptimize(registry.IsAllOccupied("machine9"));
    }
}
BENCHMARK(BM_SearchAllOccupied);

}  // namespace
