#include "src/framework/OxAudioSource.h"

#include <filesystem>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/world/AudioClip.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxResource.h"
#include "src/framework/OxTime.h"

namespace Oxbow {
namespace {

// The sound clip at a resource path (WAVE files, read by the engine's sound kind), or null.
std::shared_ptr<gh::AudioClip> LoadSoundClip(const std::string& path) {
    return OxResource::Instance().LoadRes<gh::AudioClip>(path);
}

}  // namespace

std::shared_ptr<OxAudioSource> OxAudioSource::Create(const std::string& name, float volumeScale) {
    // The players live under the resource loader's kept object.
    gh::SceneObject* object = gh::SceneObject::Create(name, OxResource::Instance().transform());
    auto* source = object->AddComponent<gh::AudioSource>();
    source->clip = LoadSoundClip(name);
    if (!source->clip) gh::Log::Warning("OxAudio: no sound at \"" + name + "\"; it plays silently");

    auto player = std::make_shared<OxAudioSource>();
    player->Name = name;
    player->Audio = source;
    player->VolumeScale = volumeScale;
    // The timer ends with the player's object and never outlives the player.
    std::weak_ptr<OxAudioSource> weak = player;
    player->endTimer_ = OxDelegate<>(source, [weak] {
        if (auto p = weak.lock()) p->EndAction();
    });
    return player;
}

float OxAudioSource::TargetVolume() const {
    return VolumeScale * (AudioEnum == OxAudioEnum::MUSIC ? OxAudio::musicVolume : OxAudio::soundVolume);
}

void OxAudioSource::Play(int loop, float volumeScale, OxAudioEnum audioEnum, std::function<void()> action) {
    VolumeScale = volumeScale;
    mAction = std::move(action);
    AudioEnum = audioEnum;
    gh::AudioSource* source = Audio.Get();
    if (!source) return;
    gh::Tween::KillTweensOf(source);

    source->volume = TargetVolume();
    source->loop = loop == -1;
    if (loop == 1) {
        if (!source->clip) return;  // silent: no sound and no end timer
        source->PlayOneShot(source->clip);
        OxTime::Instance().InvokeOnce(endTimer_, source->clip->length);
    } else {
        source->Play();
    }
}

void OxAudioSource::Pause() {
    gh::AudioSource* source = Audio.Get();
    if (!source) return;
    source->Pause();
    gh::Tween::KillTweensOf(source);
    OxTime::Instance().Pause(endTimer_);
}

void OxAudioSource::Resume(float fadeTime) {
    gh::AudioSource* source = Audio.Get();
    if (!source) return;
    source->UnPause();
    if (fadeTime > 0.0f) {
        source->volume = 0.0f;
        FadeTo(TargetVolume(), fadeTime, gh::Ease::InCirc, nullptr);
    } else {
        source->volume = TargetVolume();
    }
    OxTime::Instance().Resume(endTimer_);
}

void OxAudioSource::Stop(bool fadeout, float fadeoutTime) {
    gh::AudioSource* source = Audio.Get();
    if (!source) return;
    if (!fadeout || fadeoutTime <= 0.0f) {
        StopNow();
        return;
    }
    gh::Tween::KillTweensOf(source);
    // The fade keeps the player alive: it may already be out of its registry.
    FadeTo(0.0f, fadeoutTime, gh::Ease::OutQuad, [self = shared_from_this()] { self->StopNow(); });
}

void OxAudioSource::StopNow() {
    gh::AudioSource* source = Audio.Get();
    if (!source) return;
    source->Stop();
    gh::Tween::KillTweensOf(source);
    OxTime::Instance().clear(endTimer_);
}

void OxAudioSource::FadeTo(float volume, float seconds, gh::Ease ease, std::function<void()> done) {
    gh::Ref<gh::AudioSource> ref = Audio;
    gh::Tween fade = gh::Tween::To<float>([ref] { return ref ? ref->volume : 0.0f; },
                                          [ref](const float& v) {
                                              if (gh::AudioSource* a = ref.Get()) a->volume = v;
                                          },
                                          volume, seconds)
                         .SetEase(ease)
                         .SetTarget(Audio.Get());
    if (done) fade.OnComplete(std::move(done));
}

bool OxAudioSource::IsPlaying() const {
    gh::AudioSource* source = Audio.Get();
    return source && source->isPlaying();
}

void OxAudioSource::EndAction() {
    if (mAction) mAction();
}

void OxAudioSource::RefreshVolume(float value) {
    if (gh::AudioSource* source = Audio.Get()) source->volume = value;
}

}  // namespace Oxbow
