/*
 * Drives one named clip through the object's ClipPlayer. Awake finds the player and Init sets the
 * name; until both are there, the operations leave the clip alone. Pausing, reversing and resuming
 * are all just speeds passed to SetSpeed.
 */
#include "src/factory/rooms/IndiaBuildingAnimBase.h"

void IndiaBuildingAnimBase::Awake() {
    animation_ = GetComponent<gh::ClipPlayer>();
}

void IndiaBuildingAnimBase::Play() {
    gh::ClipPlayer* player = animation_.Get();
    if (!player || animName.empty()) return;
    player->Stop(animName);
    player->Play(animName);
}

void IndiaBuildingAnimBase::SetSpeed(float speed) {
    if (gh::ClipPlayer* player = animation_.Get(); player && !animName.empty())
        player->SetSpeed(animName, speed);
}

void IndiaBuildingAnimBase::Pause() {
    SetSpeed(0.0f);
}

// The flag is cleared even when there is no clip to pause, and neither Play nor Continue sets it
// again.
void IndiaBuildingAnimBase::PauseFirst() {
    if (!isFirst) return;
    SetSpeed(0.0f);
    isFirst = false;
}

void IndiaBuildingAnimBase::BackPlay() {
    SetSpeed(-1.0f);
}

// Sets normal forward speed, so it ends a reversal as well as a pause.
void IndiaBuildingAnimBase::Continue() {
    SetSpeed(1.0f);
}

void IndiaBuildingAnimBase::Describe(gh::TypeBuilder<IndiaBuildingAnimBase>& t) {
    t.Base<gh::Component>()
        .Field("animName", &IndiaBuildingAnimBase::animName)
        .Field("isFirst", &IndiaBuildingAnimBase::isFirst)
        .Method("Init", &IndiaBuildingAnimBase::Init)
        .Method("Play", &IndiaBuildingAnimBase::Play)
        .Method("Pause", &IndiaBuildingAnimBase::Pause)
        .Method("PauseFirst", &IndiaBuildingAnimBase::PauseFirst)
        .Method("BackPlay", &IndiaBuildingAnimBase::BackPlay)
        .Method("Continue", &IndiaBuildingAnimBase::Continue);
}
