/*
 * Passes the set-up's sound points to LevelEnd::PlaySound along with the fields that remember the
 * last point. Without a set-up an empty list goes in, and the position remembered from an earlier
 * call decides.
 */
#include "src/factory/line/LevelEndSoundController.h"

#include "src/factory/EntranceManager.h"
#include "src/factory/line/LevelEnd.h"

void LevelEndSoundController::SoundEndLevel() {
    static const TransformList none;
    EntranceManager* setUp = EntranceManager::Existing();
    LevelEnd::PlaySound(setUp ? setUp->allLevelEndSound : none, soundTest, vector3Test, audioEnum);
}

void LevelEndSoundController::Describe(gh::TypeBuilder<LevelEndSoundController>& t) {
    t.Field("soundTest", &LevelEndSoundController::soundTest)
        .Field("vector3Test", &LevelEndSoundController::vector3Test)
        .Field("audioEnum", &LevelEndSoundController::audioEnum)
        .Method("SoundEndLevel", &LevelEndSoundController::SoundEndLevel);
}
