#include "src/factory/BuildingDataManager.h"

void BuildingDataManager::DestroyBuildingDataManager() {
    if (BuildingDataManager* live = Existing()) gh::Object::Destroy(live->gameObject());
}
