/*
 * Passes the set-up's sound points and this component's remembered point to LevelEnd::PlaySound. A
 * missing set-up counts as an empty list, so the remembered position can still sound.
 */
#include "src/factory/line/IndiaLevelEndSoundController.h"

#include "src/factory/IndiaEntranceManager.h"
#include "src/factory/line/LevelEnd.h"

void IndiaLevelEndSoundController::IndiaSoundEndLevel() {
    // Static, so the choice below binds to a lasting list.
    static const TransformList none;
    IndiaEntranceManager* setUp = IndiaEntranceManager::Existing();
    LevelEnd::PlaySound(setUp ? setUp->allIndiaLevelEndSound : none, soundTest, vector3Test, audioEnum);
}

void IndiaLevelEndSoundController::Describe(gh::TypeBuilder<IndiaLevelEndSoundController>& t) {
    t.Field("soundTest", &IndiaLevelEndSoundController::soundTest)
        .Field("vector3Test", &IndiaLevelEndSoundController::vector3Test)
        .Field("audioEnum", &IndiaLevelEndSoundController::audioEnum)
        .Method("IndiaSoundEndLevel", &IndiaLevelEndSoundController::IndiaSoundEndLevel);
}
