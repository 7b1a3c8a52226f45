/*
 * Drives one named clip for a room prop. Awake fetches the player, and the derived classes set the
 * clip name in Start; without a player or a name the calls leave the clip alone. Pause, BackPlay
 * and Continue differ only in the speed they pass to SetSpeed.
 */
#include "src/factory/rooms/RoomAnimBase.h"

void RoomAnimBase::Awake() {
    animation_ = GetComponent<gh::ClipPlayer>();
}

// Unlike its twin for the second map, it does not stop the clip first, so repeated calls do not
// rewind a running one.
void RoomAnimBase::Play() {
    if (gh::ClipPlayer* player = animation_.Get(); player && !animName.empty()) player->Play(animName);
}

void RoomAnimBase::SetSpeed(float speed) {
    if (gh::ClipPlayer* player = animation_.Get(); player && !animName.empty())
        player->SetSpeed(animName, speed);
}

void RoomAnimBase::BackPlay() {
    SetSpeed(-1.0f);
}

void RoomAnimBase::Pause() {
    SetSpeed(0.0f);
}

// Later calls do nothing, because no method here sets isFirst back to true.
void RoomAnimBase::PauseFirst() {
    if (!isFirst) return;
    SetSpeed(0.0f);
    isFirst = false;
}

void RoomAnimBase::Continue() {
    SetSpeed(1.0f);
}

void RoomAnimBase::Describe(gh::TypeBuilder<RoomAnimBase>& t) {
    t.Base<gh::Component>()
        .Field("animName", &RoomAnimBase::animName)
        .Field("isFirst", &RoomAnimBase::isFirst)
        .Method("Init", &RoomAnimBase::Init)
        .Method("Play", &RoomAnimBase::Play)
        .Method("BackPlay", &RoomAnimBase::BackPlay)
        .Method("Pause", &RoomAnimBase::Pause)
        .Method("PauseFirst", &RoomAnimBase::PauseFirst)
        .Method("Continue", &RoomAnimBase::Continue);
}

std::span<const gh::EnumEntry<FitnessAnimEnum>> DescribeEnum(FitnessAnimEnum*) {
    static constexpr gh::EnumEntry<FitnessAnimEnum> entries[] = {
        GH_ENUM_ENTRY(FitnessAnimEnum, First),
        GH_ENUM_ENTRY(FitnessAnimEnum, Second),
    };
    return entries;
}

// Adds only its own field; the rest comes with the base description.
void FitnessRoomAnim::Describe(gh::TypeBuilder<FitnessRoomAnim>& t) {
    t.Base<RoomAnimBase>().Field("FitnessAnimType", &FitnessRoomAnim::FitnessAnimType);
}
