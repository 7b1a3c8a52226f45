#pragma once
// A game-state hub on a fresh engine with a new map-1 record (and an empty map table made current),
// plus helpers to build table rows in code. The engine is made here rather than through the shared
// engine fixture: that one brings in the type registry's headers, which cannot be included
// together with the save records' JSON description (both define gh::detail::IsVector).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/state/GlobalData.h"

namespace hubtest {

inline std::shared_ptr<UpgradeCanavsConfigData> UpgradeRow(std::string name, int idXL) {
    auto r = std::make_shared<UpgradeCanavsConfigData>();
    r->nameDaLei = std::move(name);
    r->idXL = idXL;
    r->minLV = idXL * 10 - 9;
    r->maxLV = idXL * 10;
    return r;
}

inline std::shared_ptr<JianZhuData> BuildingRow(std::string name) {
    static int nextId = 1;
    auto r = std::make_shared<JianZhuData>();
    r->idK = nextId++;
    r->buildName = std::move(name);
    return r;
}

// A headless engine with a fake wall clock, stepped by hand.
class TestEngine {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    gh::Engine engine;
    gh::FakeClock& clock = engine.SetClock(std::make_unique<gh::FakeClock>());

    TestEngine() { gh::Random::InitState(12345); }
    void Step(float dt = kFrame, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(dt);
            engine.Step(dt);
        }
    }
    void StepSeconds(float seconds, float dt = kFrame) {
        Step(dt, static_cast<int>(std::ceil(seconds / dt - 1.0e-4f)));
    }
};

class HubTest : public ::testing::Test {
protected:
    TestEngine env;
    void Step(float dt = TestEngine::kFrame, int frames = 1) { env.Step(dt, frames); }
    void StepSeconds(float seconds) { env.StepSeconds(seconds); }

    std::shared_ptr<Table> table = std::make_shared<Table>();
    std::shared_ptr<SaveSceneDomain> scenes = std::make_shared<SaveSceneDomain>();
    std::shared_ptr<GameDataDomain> record;
    GlobalData* hub = nullptr;

    void SetUp() override {
        GlobalData::DEBUGEnoughMoney = false;
        GlobalData::EnoughMoneyCanAD = false;
        scenes->sceneDomainDict.emplace(1, GameDataDomain{});
        record = MapRecord(1);
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetDomainData(scenes, record);
        UseTable();
    }

    void TearDown() override {
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }

    // The record of map n inside the all-maps record (sharing its life).
    std::shared_ptr<GameDataDomain> MapRecord(std::int32_t n) {
        return std::shared_ptr<GameDataDomain>(scenes, &scenes->sceneDomainDict.at(n));
    }

    // Indexes `table` and makes it the current map's tables.
    void UseTable() {
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();
    }

    void AddConstant(int id, int val) {
        auto c = std::make_shared<ConfigData>();
        c->idK = id;
        c->val = val;
        table->ConfigData.push_back(c);
    }

    // Marks station n built with its record on row idXL of `name`.
    ItemUpgradeUIDomain& BuildStation(int n, std::string name, int idXL = 1) {
        record->buildDict[n].idK = n;
        record->buildDict[n].isBuildDone = true;
        record->upgradeDict.insert_or_assign(n, ItemUpgradeUIDomain::NewStation(std::move(name), n, idXL));
        return record->upgradeDict.at(n);
    }

    void AddRecruit(RecruitItemTypeEnum type, float effectVal) {
        RecruitDomain boost;
        boost.itemType = type;
        boost.effectVal = effectVal;
        record->recruitDict.insert_or_assign(type, boost);
    }

    void AddShopItem(int id, std::string piPei, float lv) {
        ItemShopDomain item;
        item.idK = id;
        item.piPei = std::move(piPei);
        item.lv = lv;
        record->shopDict->insert_or_assign(id, item);
    }
};

}  // namespace hubtest
