#pragma once
// AudioSource: a sound player on a scene object, as state without output: the clip, volume
// and looping, a main voice that plays the clip from its start, overlapping one-shot voices,
// pause and stop. Voices run on real time (game time scale does not slow sound) and end by
// themselves after the clip's length unless looping. Every change is also queued for the
// window front end (AudioOutput). Disabling the source or its object stops it.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/AudioClip.h"
#include "engine/world/FreshOnCopy.h"

namespace gh {

enum class AudioCommandKind;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;

    // Plays `clip` from its start on the main voice (a playing main voice restarts). No clip:
    // nothing plays.
    void Play();
    // Plays a clip once on a voice of its own, overlapping everything else; nothing for a
    // null clip (logged).
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Ends every voice.
    void Stop();

    // A voice sounds: false while paused.
    bool isPlaying() const;
    bool isPaused() const { return state_->paused; }
    // Seconds into the main voice.
    float time() const { return state_->mainTime; }
    // The clip's length in seconds (0 without a clip).
    float clipLength() const { return clip ? clip->length : 0.0f; }
    int oneShotCount() const { return static_cast<int>(state_->oneShots.size()); }

    void Update() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float remaining = 0.0f;
    };
    struct State {
        bool mainPlaying = false;
        float mainTime = 0.0f;
        bool paused = false;
        std::vector<OneShot> oneShots;
    };
    bool AnyVoice() const { return state_->mainPlaying || !state_->oneShots.empty(); }
    void Queue(AudioCommandKind kind, const std::shared_ptr<AudioClip>& c = nullptr, float scale = 1.0f);

    FreshOnCopy<State> state_;
};

}  // namespace gh
