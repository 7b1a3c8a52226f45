#pragma once
// The real economy of one map, headless: the map's built table file made current, a game-state hub
// (GlobalData) on a fresh engine, and a new-game record of that map handed to it, as the record
// manager does at map start. The engine is never stepped: the checks drive the hub directly.

#include <memory>

#include "engine/core/Core.h"
#include "src/state/GlobalData.h"

class EconomyHarness {
public:
    explicit EconomyHarness(int map);
    ~EconomyHarness();
    EconomyHarness(const EconomyHarness&) = delete;
    EconomyHarness& operator=(const EconomyHarness&) = delete;

    GlobalData& hub() { return *hub_; }
    GameDataDomain& record() { return *record_; }
    int map() const { return map_; }

private:
    int map_;
    gh::Engine engine_;
    std::shared_ptr<SaveSceneDomain> scenes_ = std::make_shared<SaveSceneDomain>();
    std::shared_ptr<GameDataDomain> record_;
    GlobalData* hub_ = nullptr;
};
