/*
 * Plays the sale's particles at the set-up's level-end points through LevelEnd::PlayParticles,
 * which writes the last active point into this component's fields.
 */
#include "src/factory/line/LevelEndEffect.h"

#include "src/factory/EntranceManager.h"
#include "src/factory/line/LevelEnd.h"

void LevelEndEffect::LevelEndEffectController() {
    EntranceManager* setUp = EntranceManager::Existing();
    // Without a set-up there are no points to walk, and the remembered fields stay as they were.
    if (!setUp) return;
    LevelEnd::PlayParticles(setUp->allLevelEnd, transform_LevelEnd, particleSystem_LevelEnd,
                            worldPosLevelEnd);
}

void LevelEndEffect::Describe(gh::TypeBuilder<LevelEndEffect>& t) {
    t.Field("transform_LevelEnd", &LevelEndEffect::transform_LevelEnd)
        .Field("particleSystem_LevelEnd", &LevelEndEffect::particleSystem_LevelEnd)
        .Field("worldPosLevelEnd", &LevelEndEffect::worldPosLevelEnd)
        .Method("LevelEndEffectController", &LevelEndEffect::LevelEndEffectController);
}
