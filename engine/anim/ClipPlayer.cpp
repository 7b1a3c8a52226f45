#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace gh {

namespace {
// A long frame over a very short looping clip runs at most this many laps.
constexpr int kMaxLapsPerStep = 1000;
}  // namespace

ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : AnimatedComponent(other), clip(other.clip), clips(other.clips) {
    for (const ClipState& s : other.states_) states_.push_back({s.name, s.speed, 0.0f});
}

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& t) {
    t.Field("clip", &ClipPlayer::clip).Field("clips", &ClipPlayer::clips);
}

const AnimationClip* ClipPlayer::GetClip(std::string_view name) const {
    if (clip && clip->name == name) return clip.get();
    for (const auto& c : clips)
        if (c && c->name == name) return c.get();
    return nullptr;
}

void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> c) {
    if (!c) return;
    if (GetClip(c->name)) {
        Log::Warning("ClipPlayer on '" + name() + "': clip '" + c->name + "' is already there");
        return;
    }
    clips.push_back(std::move(c));
}

std::vector<const AnimationClip*> ClipPlayer::AllClips() const {
    std::vector<const AnimationClip*> out;
    if (clip) out.push_back(clip.get());
    for (const auto& c : clips)
        if (c && std::find(out.begin(), out.end(), c.get()) == out.end()) out.push_back(c.get());
    return out;
}

std::string_view ClipPlayer::defaultClipName() const {
    return clip ? std::string_view(clip->name) : std::string_view();
}

ClipPlayer::ClipState* ClipPlayer::State(std::string_view n) {
    for (auto& s : states_)
        if (s.name == n) return &s;
    return nullptr;
}

const ClipPlayer::ClipState* ClipPlayer::State(std::string_view n) const {
    for (const auto& s : states_)
        if (s.name == n) return &s;
    return nullptr;
}

ClipPlayer::ClipState& ClipPlayer::StateFor(const AnimationClip& c) {
    if (ClipState* s = State(c.name)) return *s;
    states_.push_back({c.name, 1.0f, 0.0f});
    return states_.back();
}

bool ClipPlayer::Play() {
    if (!clip) {
        Log::Error("ClipPlayer on '" + name() + "': no default clip");
        return false;
    }
    return Play(clip->name);
}

bool ClipPlayer::Play(std::string_view n) {
    if (n.empty()) return false;  // no clip named: nothing to play, nothing stopped
    const AnimationClip* c = GetClip(n);
    if (!c) {
        Log::Error("ClipPlayer on '" + name() + "': no clip '" + std::string(n) + "'");
        return false;
    }
    if (playing_ == n) return true;  // already playing: it runs on
    if (ClipState* old = State(playing_)) old->time = 0.0f;
    ClipState& s = StateFor(*c);
    s.time = s.speed < 0.0f ? c->length : 0.0f;
    playing_ = c->name;
    justStarted_ = true;
    ++serial_;
    return true;
}

void ClipPlayer::Stop() {
    for (auto& s : states_) s.time = 0.0f;
    if (!playing_.empty()) {
        playing_.clear();
        ++serial_;
    }
}

void ClipPlayer::Stop(std::string_view n) {
    if (ClipState* s = State(n)) s->time = 0.0f;
    if (!playing_.empty() && playing_ == n) {
        playing_.clear();
        ++serial_;
    }
}

bool ClipPlayer::IsPlaying() const {
    return !playing_.empty();
}
bool ClipPlayer::IsPlaying(std::string_view n) const {
    return !playing_.empty() && playing_ == n;
}

void ClipPlayer::SetSpeed(std::string_view n, float speed) {
    const AnimationClip* c = GetClip(n);
    if (!c) {
        Log::Error("ClipPlayer on '" + name() + "': no clip '" + std::string(n) + "'");
        return;
    }
    ClipState& s = StateFor(*c);
    if (s.speed == speed) return;
    s.speed = speed;
    if (playing_ == n) ++serial_;
}

float ClipPlayer::GetSpeed(std::string_view n) const {
    const ClipState* s = State(n);
    return s ? s->speed : 1.0f;
}

float ClipPlayer::GetTime(std::string_view n) const {
    const ClipState* s = State(n);
    return s && playing_ == n ? s->time : 0.0f;
}

void ClipPlayer::AnimStep(float dt) {
    if (playing_.empty()) return;
    const AnimationClip* c = GetClip(playing_);
    if (!c) {  // its asset was taken away
        playing_.clear();
        return;
    }
    // The clip's own name: the text playing_ holds now (the clip was found by it), without a copy.
    const std::string& name = c->name;
    const float speed = StateFor(*c).speed;
    const bool first = std::exchange(justStarted_, false);
    if (speed == 0.0f && !first) return;  // paused: holds where it stands

    SceneObject& root = *gameObject();
    Ref<ClipPlayer> self(this);
    const std::uint64_t serial = serial_;
    // One reference captured: the check fits in std::function's own storage (no heap call).
    struct Watch {
        const Ref<ClipPlayer>& self;
        std::uint64_t serial;
    } const watch{self, serial};
    auto interrupted = [&watch] {
        const ClipPlayer* p = watch.self.Get();
        return !p || p->serial_ != watch.serial;
    };
    // After an interrupting event: a new play or a stop keeps what it set; a speed change
    // leaves the clip at the event's time.
    auto settleAt = [&](float t) {
        if (!self || playing_ != name || justStarted_) return;
        if (ClipState* s = State(name)) s->time = t;
        sampler_.Sample(*c, root, t);
    };

    const float len = c->length;
    float a = StateFor(*c).time;
    float b = a + dt * speed;
    float stoppedAt = 0.0f;
    bool ended = false;
    bool includeFrom = first;

    if (c->wrap == WrapMode::Loop && len > 0.0f) {
        for (int lap = 0; speed > 0.0f && b > len && lap < kMaxLapsPerStep; ++lap) {
            if (ClipSampler::FireEvents(*c, root, a, len, includeFrom, interrupted, &stoppedAt))
                return settleAt(stoppedAt);
            a = 0.0f;
            b -= len;
            includeFrom = true;
        }
        for (int lap = 0; speed < 0.0f && b < 0.0f && lap < kMaxLapsPerStep; ++lap) {
            if (ClipSampler::FireEvents(*c, root, a, 0.0f, includeFrom, interrupted, &stoppedAt))
                return settleAt(stoppedAt);
            a = len;
            b += len;
            includeFrom = true;
        }
        b = std::clamp(b, 0.0f, len);
    } else if (speed > 0.0f && b >= len) {
        b = len;
        ended = c->wrap == WrapMode::Once;
    } else if (speed < 0.0f && b <= 0.0f) {
        b = 0.0f;
        ended = c->wrap == WrapMode::Once;
    }
    if (ClipSampler::FireEvents(*c, root, a, b, includeFrom, interrupted, &stoppedAt))
        return settleAt(stoppedAt);

    if (ClipState* s = State(name)) s->time = b;
    sampler_.Sample(*c, root, b);
    if (ended) {
        if (ClipState* s = State(name)) s->time = 0.0f;
        playing_.clear();
        ++serial_;
    }
}

}  // namespace gh
