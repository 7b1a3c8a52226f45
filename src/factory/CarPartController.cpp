#include "src/factory/CarPartController.h"

#include "engine/core/Time.h"
#include "src/factory/LevelDataManager.h"
#include "src/factory/line/MachineCreateManager.h"
#include "src/factory/line/SpawnStep.h"
#include "src/factory/line/TruckAnim.h"

void CarPartController::DestroySingleCarPartController() {
    if (CarPartController* live = Existing()) gh::Object::Destroy(live->gameObject());
}

void CarPartController::Update() {
    static constexpr SpawnRule kRule{120.0f, true};
    SpawnStep(
        kRule, {count, extra_Time, time, addTime}, gh::Time::deltaTime(),
        [] {
            LevelDataManager* registry = LevelDataManager::Existing();
            return !registry || registry->IsAllOccupied("machine1");
        },
        [] {
            MachineCreateManager::Instance().MachineCreateInit();
            TruckAnim::Instance().PlayTruckAnim();
        });
}

void CarPartController::Describe(gh::TypeBuilder<CarPartController>& t) {
    t.Field("count", &CarPartController::count)
        .Field("extra_Time", &CarPartController::extra_Time)
        .Field("time", &CarPartController::time)
        .Field("addTime", &CarPartController::addTime)
        .Method("AddPartCount", &CarPartController::AddPartCount);
}
