#pragma once
// One sound player of the audio registries: its own kept scene object with an engine audio
// source, the clip of one resource path, and this player's volume factor. Its volume is the
// factor times the global volume of its kind. A one-shot play sets an end timer (OxTime) that
// calls the player's end action after the clip's length; pausing, resuming and stopping act on
// that timer too. Fades run as tweens on the audio source.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/world/AudioSource.h"
#include "src/framework/OxAudioEnum.h"
#include "src/framework/OxDelegate.h"

namespace Oxbow {

class OxAudioSource : public std::enable_shared_from_this<OxAudioSource> {
public:
    std::string Name = "None";       // the resource path
    gh::Ref<gh::AudioSource> Audio;  // on the player's own object
    float VolumeScale = 1.0f;
    std::function<void()> mAction;  // called by EndAction
    OxAudioEnum AudioEnum = OxAudioEnum::SOUND;

    // A player for the clip at resource path `name`, on a new object named `name` under the
    // resource loader's kept object. A clip that cannot be loaded leaves a silent player.
    static std::shared_ptr<OxAudioSource> Create(const std::string& name, float volumeScale);

    // loop 1: a one-shot that overlaps earlier ones, with the end timer; -1: from the start,
    // looping; any other value: from the start, once.
    void Play(int loop, float volumeScale, OxAudioEnum audioEnum, std::function<void()> action);
    void Pause();
    // Unpauses and brings the volume back, faded in over fadeTime seconds (at once for 0).
    void Resume(float fadeTime);
    // With fadeout, fades to silence over fadeoutTime seconds and then stops; else stops at once.
    void Stop(bool fadeout, float fadeoutTime);
    bool IsPlaying() const;
    void EndAction();
    void RefreshVolume(float value);

    // VolumeScale times the global volume of this player's kind.
    float TargetVolume() const;

private:
    void StopNow();
    void FadeTo(float volume, float seconds, gh::Ease ease, std::function<void()> done);

    OxDelegate<> endTimer_;  // one delegate, so the timer can be found again by it
};

}  // namespace Oxbow
