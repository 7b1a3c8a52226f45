#include "tests/content/balance/EconomyHarness.h"

#include <stdexcept>
#include <string>

#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/data/TableBytesSource.h"

EconomyHarness::EconomyHarness(int map) : map_(map) {
    const std::string name = "GameTableK" + std::to_string(map);
    auto bytes = ReadTableFileFromDir(GH_RES_DIR, name);
    if (!bytes) throw std::runtime_error("the build writes " + name + " to " GH_RES_DIR);
    std::string error;
    auto table = OxTable::ReadTable(*bytes, &error);
    if (!table) throw std::runtime_error(name + ": " + error);
    OxTable::Instance().GameTable = table;
    ConfigManager::Instance().Init();

    GlobalData::DEBUGEnoughMoney = false;
    GlobalData::EnoughMoneyCanAD = false;
    scenes_->sceneNum = map;
    GameDataDomain fresh;
    fresh.sceneNum = map;
    scenes_->sceneDomainDict.emplace(map, std::move(fresh));
    record_ = std::shared_ptr<GameDataDomain>(scenes_, &scenes_->sceneDomainDict.at(map));
    hub_ = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
    hub_->SetDomainData(scenes_, record_);
}

EconomyHarness::~EconomyHarness() {
    OxTable::Instance().GameTable = std::make_shared<Table>();
    ConfigManager::Instance().Init();
}
