/*
 * Prepares the start pose and the parent for car bodies, then makes the first one. Each body comes
 * from TakePoolBody with the stored pose and the next number in its name. MachineCreateInit has to
 * run before DelayTimeCreateCar is used alone, since it fills in what that call reads.
 */
#include "src/factory/line/MachineCreateManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/factory/line/PoolBody.h"

void MachineCreateManager::MachineCreateInit() {
    gh::SceneObject* list = gh::SceneObject::Find("CarList");
    carParent = list ? list->transform() : nullptr;
    // A missing parent is reported once and does not stop the spawning.
    if (!list && !loggedNoParent_) {
        gh::Log::Error(
            "MachineCreateManager: no scene object named \"CarList\"; car bodies stay under their pool");
        loggedNoParent_ = true;
    }
    carStartPos = vector3_car;
    carStartRotate = quaternion_car.normalized();
    DelayTimeCreateCar();
}

void MachineCreateManager::DelayTimeCreateCar() {
    if (!TakePoolBody("Car_Pool", carStartPos, carStartRotate, "Car" + std::to_string(flag + 1),
                      carParent.Get()))
        return;
    // Counts on only when a car came back, so after a failed take the same number is tried again.
    ++flag;
}

void MachineCreateManager::Describe(gh::TypeBuilder<MachineCreateManager>& t) {
    t.Field("carStartPos", &MachineCreateManager::carStartPos)
        .Field("carStartRotate", &MachineCreateManager::carStartRotate)
        .Field("carParent", &MachineCreateManager::carParent)
        .Field("flag", &MachineCreateManager::flag)
        .Field("vector3_car", &MachineCreateManager::vector3_car)
        .Field("quaternion_car", &MachineCreateManager::quaternion_car)
        .Method("MachineCreateInit", &MachineCreateManager::MachineCreateInit);
}
