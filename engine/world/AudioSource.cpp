#include "engine/world/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/world/AudioOutput.h"

namespace gh {

void AudioSource::Queue(AudioCommandKind kind, const std::shared_ptr<AudioClip>& c, float scale) {
    AudioOutput* out = gameObject() && gameObject()->engine() ? &AudioOutput::Of(*gameObject()->engine())
                                                              : AudioOutput::CurrentOrNull();
    if (!out || !out->recording()) return;
    AudioCommand cmd;
    cmd.kind = kind;
    cmd.sourceId = instanceId();
    cmd.source = Ref<AudioSource>(this);
    cmd.clip = c;
    cmd.loop = loop;
    cmd.volumeScale = scale;
    out->Push(std::move(cmd));
}

void AudioSource::Play() {
    if (!clip) return;
    state_->mainPlaying = true;
    state_->mainTime = 0.0f;
    state_->paused = false;
    Queue(AudioCommandKind::Play, clip);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("AudioSource on '" + (gameObject() ? name() : std::string("?")) +
                     "': PlayOneShot without a clip");
        return;
    }
    state_->oneShots.push_back({oneShotClip, oneShotClip->length});
    Queue(AudioCommandKind::PlayOneShot, oneShotClip, volumeScale);
}

void AudioSource::Pause() {
    if (state_->paused || !AnyVoice()) return;
    state_->paused = true;
    Queue(AudioCommandKind::Pause);
}

void AudioSource::UnPause() {
    if (!state_->paused) return;
    state_->paused = false;
    Queue(AudioCommandKind::Resume);
}

void AudioSource::Stop() {
    bool any = AnyVoice();
    state_.value = {};
    if (any) Queue(AudioCommandKind::Stop);
}

bool AudioSource::isPlaying() const {
    return !state_->paused && AnyVoice();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    State& s = state_.value;
    if (s.paused) return;
    float dt = Time::unscaledDeltaTime();
    if (s.mainPlaying) {
        s.mainTime += dt;
        float len = clip ? clip->length : 0.0f;
        if (s.mainTime >= len) {
            if (loop && len > 0.0f) {
                s.mainTime = std::fmod(s.mainTime, len);
            } else {
                s.mainPlaying = false;
                s.mainTime = 0.0f;
            }
        }
    }
    for (OneShot& o : s.oneShots) o.remaining -= dt;
    std::erase_if(s.oneShots, [](const OneShot& o) { return o.remaining <= 0.0f; });
    // Ended voices need no command: the front end's voices end with their clips too.
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop);
}

}  // namespace gh
