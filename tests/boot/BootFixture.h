#pragma once
// An engine with the game's types, saves in a temporary folder, table files read from the build
// (with the names asked for recorded, and any of them made to fail), game services of fakes,
// and the audio reset. MapFixture adds the two map scenes as small scenes built in code, each
// with a "UICamera" and a probe that counts its wake-ups and updates and reaches for the bus
// in every update, and a scene load that takes `loadFrames` frames.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/FakeNativeBridge.h"
#include "engine/platform/FakeWebClient.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SaveStore.h"
#include "engine/world/Camera.h"
#include "src/boot/GameBoot.h"
#include "src/boot/LoadManager.h"
#include "src/data/TableBytesSource.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxSave.h"
#include "src/services/GameServices.h"
#include "src/state/RecordManager.h"
#include "src/state/RecordWriter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace boot_test {

class BootFixture : public gh::test::EngineFixture {
protected:
    BootFixture() {
        RegisterGameTypes(registry);
        InstallGameAssetKinds(resources);
        Oxbow::OxAudio::ResetForNewRun();
        InstallSoundSwitches();

        gh::SaveSettings settings;
        settings.folder = saves.Path();
        settings.password = "boot test";
        settings.iterations = 1000;
        Oxbow::OxSave::Instance().UseSettings(settings);

        SetTableBytesLoader([this](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
            tablesAsked.emplace_back(name);
            if (failingTables.count(std::string(name))) return std::nullopt;
            return ReadTableFileFromDir(GH_RES_DIR, name);
        });

        auto webClient = std::make_unique<gh::FakeWebClient>();
        web = webClient.get();
        GameServices::Parts parts;
        parts.web = std::move(webClient);
        parts.bridge = std::make_unique<gh::FakeNativeBridge>();
        parts.prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
        parts.device = {"TestModel", "TestOS", "0123456789abcdef0123456789abcdef", "1.0.0"};
        GameServices::Install(engine, std::move(parts));
    }
    ~BootFixture() override {
        // The map's last save is written while the save folder still exists.
        if (RecordManager::Instance) gh::Object::Destroy(RecordManager::Instance->gameObject());
        RecordWriter::Shared().Wait();
        SetTableBytesLoader(nullptr);
        Oxbow::OxAudio::ResetForNewRun();
    }

    gh::SaveStore Store() { return gh::SaveStore(Oxbow::OxSave::Instance().Settings()); }
    std::string ActiveScene() { return engine.sceneManager().GetActiveScene()->name(); }
    LoadManager& Loader() { return *LoadManager::Instance; }

    // Loads the boot scene; start-up runs in the next frame.
    void Boot() {
        ASSERT_TRUE(engine.sceneManager().LoadScene(kBootScene));
        ASSERT_NE(LoadManager::Instance, nullptr);
        LoadManager::Instance->LoadDoneEvent.Subscribe([this] { ++loadsDone; });
    }
    // Steps until the loading screen reports the load done (or the time is up).
    bool RunUntilLoaded(float maxSeconds = 20.0f) {
        for (float t = 0.0f; t < maxSeconds; t += gh::test::TestEngine::kFrame) {
            Step();
            if (LoadManager::Instance && LoadManager::Instance->isLoadDone) return true;
        }
        return false;
    }
    bool LoadingScreenShown() { return Loader().gameObject()->activeSelf(); }

    gh::test::TempFolder saves;
    std::vector<std::string> tablesAsked;
    std::set<std::string> failingTables;
    gh::FakeWebClient* web = nullptr;
    int loadsDone = 0;
};

// What happened to a map scene built in code.
struct MapCounts {
    int built = 0;
    int awoken = 0;
    int updates = 0;
};

class MapProbe : public gh::Component {
public:
    MapCounts* counts = nullptr;
    void Awake() override { ++counts->awoken; }
    void Update() override {
        ++counts->updates;
        Oxbow::OxMessageT::Instance();  // makes a bus when there is none
    }
};

class MapFixture : public BootFixture {
protected:
    MapFixture() {
        engine.sceneManager().loadFrames = 30;
        for (const char* name : {LoadManager::kMap1Scene, LoadManager::kMap2Scene}) {
            engine.sceneManager().AddScene(name, [this, name](gh::Scene&) {
                MapCounts& c = maps[name];
                ++c.built;
                gh::SceneObject::Create(LoadManager::kUICamera)->AddComponent<gh::Camera>();
                gh::SceneObject::Create(std::string("Map ") + name)->AddComponent<MapProbe>()->counts = &c;
                return true;
            });
        }
    }

    std::map<std::string, MapCounts> maps;
};

}  // namespace boot_test
