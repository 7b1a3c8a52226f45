#include "src/factory/CarPartManager.h"

#include "engine/core/Time.h"
#include "src/factory/BuildingDataManager.h"
#include "src/factory/line/CarPartCreate.h"
#include "src/factory/line/SpawnStep.h"
#include "src/factory/line/TruckAnim.h"

void CarPartManager::DestroyCarPartManager() {
    if (CarPartManager* live = Existing()) gh::Object::Destroy(live->gameObject());
}

void CarPartManager::Update() {
    static constexpr SpawnRule kRule{150.0f, false};
    SpawnStep(
        kRule, {partCount, extra_Time, time_, addTime_}, gh::Time::deltaTime(),
        [] {
            BuildingDataManager* registry = BuildingDataManager::Existing();
            return !registry || registry->IsAllOccupiedState("machine1");
        },
        [] {
            CarPartCreate::Instance().CarPartCreateInit();
            TruckAnim::Instance().PlayTruckAnim();
        });
}

void CarPartManager::Describe(gh::TypeBuilder<CarPartManager>& t) {
    t.Field("partCount", &CarPartManager::partCount)
        .Field("time_", &CarPartManager::time_)
        .Field("addTime_", &CarPartManager::addTime_)
        .Field("extra_Time", &CarPartManager::extra_Time)
        .Method("AddCountPart", &CarPartManager::AddCountPart);
}
