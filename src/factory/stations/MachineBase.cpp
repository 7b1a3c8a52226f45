/*
 * Runs a station's clip and the sounds and particles that go with it. TakeClip stores the clip
 * name and the player, and RestartClip, PauseClip and ResumeClip act on that pair. EnableAIProcess
 * records whether a pause is open, which keeps the shared count in GlobalData in step with the
 * paused slots. The public methods are thin calls into the protected helpers, which take the point
 * or root as an argument so that a derived class can supply its own.
 */
#include "src/factory/stations/MachineBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/world/ParticleSystem.h"
#include "src/factory/stations/MachineProperties.h"
#include "src/factory/stations/SlotSound.h"
#include "src/framework/OxCamera.h"
#include "src/framework/TestSound.h"
#include "src/state/GlobalData.h"

namespace {

// Null stands for too few children: with two children, index 1 gives the second and index 2 gives
// null.
gh::Transform* ChildAt(const gh::Component& c, int i) {
    gh::Transform* t = c.transform();
    return t->childCount() > i ? t->GetChild(i) : nullptr;
}

}  // namespace

// Belongs at set-up, before any pause: it clears EnableAIProcess without lowering
// usedMachineOccupiedNum, and ResumeClip does nothing once the flag is clear.
void MachineBase::TakeClip(const std::string& clipName) {
    EnableAIProcess = false;
    animName = clipName;
    animation = GetComponent<gh::ClipPlayer>();
    if (!animation)
        LogOnce("clip", "MachineBase on '" + name() + "': no clip player; the station cannot work");
}

void MachineBase::Init(const std::string& clipName) {
    TakeClip(clipName);
    machineIsOccupied = std::string(kSlotFree);
    effectRoot = ChildAt(*this, 1);
    // Start writes the same field from child 0, so the last of the two to find its child sets the
    // point; if neither child exists, worldPos_ is not written.
    if (gh::Transform* e = effectRoot.Get()) worldPos_ = e->position();
}

void MachineBase::Start() {
    NPCEffect_root = ChildAt(*this, 0);
    if (gh::Transform* n = NPCEffect_root.Get()) worldPos_ = n->position();
}

void MachineBase::RestartClip() {
    gh::ClipPlayer* player = animation.Get();
    if (!player) return;
    // Stop comes first so that a run left over from the previous body is ended before the clip is
    // played again.
    player->Stop(animName);
    player->Play(animName);
}

// Speed 0 holds the clip where it is instead of ending it, so ResumeClip only has to set the speed
// back to 1. The flag and the count change even when there is no player.
void MachineBase::PauseClip() {
    if (gh::ClipPlayer* player = animation.Get()) player->SetSpeed(animName, 0.0f);
    if (EnableAIProcess) return;  // already waiting: the counter holds one pause per visit
    EnableAIProcess = true;
    if (GlobalData* hub = GlobalData::Instance) ++hub->usedMachineOccupiedNum;
}

// Starting from a count of 4, pause, pause, resume, resume gives 5, 5, 4, 4: the flag lets only
// the first call of each pair through to the hub.
void MachineBase::ResumeClip() {
    if (!EnableAIProcess) return;  // nothing paused: nothing to resume
    if (gh::ClipPlayer* player = animation.Get()) player->SetSpeed(animName, 1.0f);
    EnableAIProcess = false;
    if (GlobalData* hub = GlobalData::Instance) --hub->usedMachineOccupiedNum;
}

void MachineBase::PlayAnim_M() {
    RestartClip();
}
void MachineBase::PauseAnim_M() {
    PauseClip();
}
void MachineBase::ContinuePlay_M() {
    ResumeClip();
}

// The camera test uses margin 0 here, while particles get 0.2. Either test failing drops the sound
// without a log line, and nothing is queued for later.
void MachineBase::PlaySlotSound(const gh::Vec3& at, std::string_view path, float volume) const {
    if (!Oxbow::OxCamera::Instance().IsInMainCamera(at, 0.0f)) return;
    if (!SlotSound::CanPlaySound()) return;
    SlotSound::Play(path, volume);
}

void MachineBase::SoundFirstPush() {
    PlaySlotSound(worldPos_, kSoundPush, TestSound::Instance().Lv1_2);
}
void MachineBase::SoundFirstPress() {
    PlaySlotSound(worldPos_, kSoundPress, TestSound::Instance().Lv1_1);
}
void MachineBase::SoundSeventhPaint() {
    PlaySlotSound(worldPos_, kSoundPaint, TestSound::Instance().Lv7);
}
void MachineBase::SoundElse() {
    PlaySlotSound(worldPos_, kSoundElse, TestSound::Instance().Else);
}

// The root is checked before the camera, so a missing root is reported even off screen, whereas a
// missing particle system comes to light only once the point is in view. The suffix "-ps" gives
// the second message its own LogOnce key.
void MachineBase::PlayParticles(gh::Transform* root, const gh::Vec3& at, std::string_view rootName) {
    if (!root) {
        LogOnce(rootName,
                "'" + name() + "': no " + std::string(rootName) + " to play the effect on; skipped");
        return;
    }
    if (!Oxbow::OxCamera::Instance().IsInMainCamera(at, 0.2f)) return;
    gh::ParticleSystem* particles = root->gameObject()->GetComponent<gh::ParticleSystem>();
    if (!particles) {
        LogOnce(std::string(rootName) + "-ps",
                "'" + name() + "': " + std::string(rootName) + " has no particle system; skipped");
        return;
    }
    particles->Play();
}

void MachineBase::EffectController() {
    gh::Transform* root = effectRoot.Get();
    // Only stations 1 to 7 show the station effect.
    if (root) {
        // The search starts at the effect root and goes up to the slot that owns it. The
        // comparison follows the enumeration's order and lets Machine7_4 itself through.
        MachineProperties* slot = root->gameObject()->GetComponentInParent<MachineProperties>(true);
        if (!slot || static_cast<int>(slot->DetailMachineType) > static_cast<int>(MachineType::Machine7_4))
            return;
    }
    PlayParticles(root, worldPos_, "effectRoot");
}

void MachineBase::NPCEffectController() {
    PlayParticles(NPCEffect_root.Get(), worldPos_, "NPCEffect_root");
}

// Compares the key, not the text, so a second message under a used key is dropped even if its
// wording differs. The list belongs to the object, so two slots with the same trouble each log it.
void MachineBase::LogOnce(std::string_view what, const std::string& line) {
    for (const std::string& done : loggedOnce_)
        if (done == what) return;
    loggedOnce_.emplace_back(what);
    gh::Log::Warning(line);
}

void MachineBase::Describe(gh::TypeBuilder<MachineBase>& t) {
    t.Field("animName", &MachineBase::animName)
        .Field("animation", &MachineBase::animation)
        .Field("EnableAIProcess", &MachineBase::EnableAIProcess)
        .Field("machineIsOccupied", &MachineBase::machineIsOccupied)
        .Field("worldPos_", &MachineBase::worldPos_)
        .Field("NPCEffect_root", &MachineBase::NPCEffect_root)
        .Field("effectRoot", &MachineBase::effectRoot)
        .Method("Init", &MachineBase::Init)
        .Method("PlayAnim_M", &MachineBase::PlayAnim_M)
        .Method("PauseAnim_M", &MachineBase::PauseAnim_M)
        .Method("ContinuePlay_M", &MachineBase::ContinuePlay_M)
        .Method("SoundFirstPush", &MachineBase::SoundFirstPush)
        .Method("SoundFirstPress", &MachineBase::SoundFirstPress)
        .Method("SoundSeventhPaint", &MachineBase::SoundSeventhPaint)
        .Method("SoundElse", &MachineBase::SoundElse)
        .Method("EffectController", &MachineBase::EffectController)
        .Method("NPCEffectController", &MachineBase::NPCEffectController);
}
