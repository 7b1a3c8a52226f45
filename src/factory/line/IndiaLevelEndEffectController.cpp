/*
 * Plays the second map's level-end particles by handing the effect object held by the entrance
 * manager to the shared LevelEnd helper, along with this controller's own transform, particle and
 * position fields.
 */
#include "src/factory/line/IndiaLevelEndEffectController.h"

#include "src/factory/IndiaEntranceManager.h"
#include "src/factory/line/LevelEnd.h"

void IndiaLevelEndEffectController::LevelEndEffectController() {
    IndiaEntranceManager* setUp = IndiaEntranceManager::Existing();
    // Without an entrance manager there is no effect object to play, so the call does nothing and
    // the car's level-end sequence carries on.
    if (!setUp) return;
    LevelEnd::PlayParticles(setUp->allIndiaLevelEndEffect, transform_LevelEnd_, particleSystem_LevelEnd_,
                            worldPosLevelEnd_);
}

void IndiaLevelEndEffectController::Describe(gh::TypeBuilder<IndiaLevelEndEffectController>& t) {
    t.Field("transform_LevelEnd_", &IndiaLevelEndEffectController::transform_LevelEnd_)
        .Field("particleSystem_LevelEnd_", &IndiaLevelEndEffectController::particleSystem_LevelEnd_)
        .Field("worldPosLevelEnd_", &IndiaLevelEndEffectController::worldPosLevelEnd_)
        .Method("LevelEndEffectController", &IndiaLevelEndEffectController::LevelEndEffectController);
}
