#include "src/factory/FactoryTypes.h"

#include "src/factory/BuildingDataManager.h"
#include "src/factory/CarPartController.h"
#include "src/factory/CarPartManager.h"
#include "src/factory/LevelDataManager.h"
#include "src/factory/effects/EffectsTypes.h"

void RegisterFactoryTypes(gh::TypeRegistry& registry) {
    registry.Register<LevelDataManager>("LevelDataManager");
    registry.Register<BuildingDataManager>("BuildingDataManager");
    registry.Register<CarPartController>("CarPartController");
    registry.Register<CarPartManager>("CarPartManager");
    RegisterEffectsTypes(registry);
}
