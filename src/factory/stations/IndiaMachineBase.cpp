/*
 * Adapts the shared clip, sound and particle helpers of MachineBase to a second-map slot by
 * passing them this class's own fields. InitIndiaMachine takes the clip and child 1, Start takes
 * child 0, and both write worldPos_, so the later of them to find its child decides the point that
 * the camera tests use. The clip events then come in through the named methods, which hold no
 * state of their own.
 */
#include "src/factory/stations/IndiaMachineBase.h"

#include "src/factory/stations/MachineRelation.h"
#include "src/framework/TestSound.h"

void IndiaMachineBase::InitIndiaMachine(const std::string& clipName) {
    TakeClip(clipName);
    machineIsOccupiedState = std::string(kSlotFree);
    gh::Transform* t = transform();
    effectRoot_ = t->childCount() > 1 ? t->GetChild(1) : nullptr;
    if (gh::Transform* e = effectRoot_.Get()) worldPos_ = e->position();
}

// MachineBase::Start is not called from here, so the base's NPCEffect_root is left alone.
// worldPos_ means this class's field, which hides the base field of the same name.
void IndiaMachineBase::Start() {
    gh::Transform* t = transform();
    NPCEffect_root_ = t->childCount() > 0 ? t->GetChild(0) : nullptr;
    if (gh::Transform* n = NPCEffect_root_.Get()) worldPos_ = n->position();
}

void IndiaMachineBase::PlayMachineAnim() {
    RestartClip();
}
void IndiaMachineBase::PauseMachineAnim() {
    PauseClip();
}
void IndiaMachineBase::ContinueMachineAnim() {
    ResumeClip();
}

void IndiaMachineBase::SoundFirstPush() {
    PlaySlotSound(worldPos_, kSoundPush, TestSound::Instance().Lv1_2);
}
void IndiaMachineBase::SoundFirstPress() {
    PlaySlotSound(worldPos_, kSoundPress, TestSound::Instance().Lv1_1);
}
void IndiaMachineBase::SoundSeventhPaint() {
    PlaySlotSound(worldPos_, kSoundPaint, TestSound::Instance().Lv7);
}
void IndiaMachineBase::SoundElse() {
    PlaySlotSound(worldPos_, kSoundElse, TestSound::Instance().Else);
}

// A missing root falls through to PlayParticles, which logs it once; a root without a
// MachineRelation above it, or with a detail value beyond Machine7_4, ends silently.
void IndiaMachineBase::EffectController() {
    gh::Transform* root = effectRoot_.Get();
    if (root) {
        MachineRelation* slot = root->gameObject()->GetComponentInParent<MachineRelation>(true);
        if (!slot ||
            static_cast<int>(slot->DetailOfIndiaMachine) > static_cast<int>(TypeOfIndiaMachine::Machine7_4))
            return;
    }
    PlayParticles(root, worldPos_, "effectRoot_");
}

void IndiaMachineBase::IndiaNPCEffectController() {
    PlayParticles(NPCEffect_root_.Get(), worldPos_, "NPCEffect_root_");
}

// NPCEffectController is bound to IndiaNPCEffectController because the base method of that name is
// final and cannot be overridden.
void IndiaMachineBase::Describe(gh::TypeBuilder<IndiaMachineBase>& t) {
    t.Base<MachineBase>()
        .Field("machineIsOccupiedState", &IndiaMachineBase::machineIsOccupiedState)
        .Field("worldPos_", &IndiaMachineBase::worldPos_)
        .Field("effectRoot_", &IndiaMachineBase::effectRoot_)
        .Field("NPCEffect_root_", &IndiaMachineBase::NPCEffect_root_)
        .Method("InitIndiaMachine", &IndiaMachineBase::InitIndiaMachine)
        .Method("PlayMachineAnim", &IndiaMachineBase::PlayMachineAnim)
        .Method("PauseMachineAnim", &IndiaMachineBase::PauseMachineAnim)
        .Method("ContinueMachineAnim", &IndiaMachineBase::ContinueMachineAnim)
        .Method("SoundFirstPush", &IndiaMachineBase::SoundFirstPush)
        .Method("SoundFirstPress", &IndiaMachineBase::SoundFirstPress)
        .Method("SoundSeventhPaint", &IndiaMachineBase::SoundSeventhPaint)
        .Method("SoundElse", &IndiaMachineBase::SoundElse)
        .Method("EffectController", &IndiaMachineBase::EffectController)
        .Method("NPCEffectController", &IndiaMachineBase::IndiaNPCEffectController);
}
