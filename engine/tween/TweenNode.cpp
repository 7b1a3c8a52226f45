#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TypedText.h"

namespace gh::detail {

namespace {
// A long frame over a very short endless loop runs at most this many loops.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

float ShortestAngle(float change) {
    float c = std::fmod(change, 360.0f);
    if (c > 180.0f) c -= 360.0f;
    if (c < -180.0f) c += 360.0f;
    return c;
}

void TweenNode::SetTarget(Object* object) {
    if (auto* t = dynamic_cast<Transform*>(object)) object = t->gameObject();
    target = Ref<Object>(object);
    hasTarget = object != nullptr;
}

float TweenNode::TotalDuration() const {
    return delay + LoopDuration() * static_cast<float>(std::max(loops, 1));
}

void TweenNode::Begin() {
    started = true;
    delayElapsed = delay;
    Startup();
}

void TweenNode::Finish() {
    finished = true;
    if (onComplete) {
        auto callback = onComplete;  // the callback may end or replace this tween
        callback();
    }
}

void TweenNode::Advance(float dt) {
    if (Done()) return;
    if (dt < 0.0f) dt = 0.0f;
    if (!started) {
        if (delayElapsed + dt < delay) {
            delayElapsed += dt;
            return;
        }
        dt -= delay - delayElapsed;
        Begin();
    }
    const float d = LoopDuration();
    loopTime += dt;
    for (int guard = 0; !Done(); ++guard) {
        if (loopTime < d) {
            Apply(loopTime);
            return;
        }
        Apply(d);
        ++loopsDone;
        if (loops >= 0 && loopsDone >= std::max(loops, 1)) {
            Finish();
            return;
        }
        NextLoop(loopType == LoopType::Incremental);
        loopTime -= d;
        if (d <= 0.0f || guard >= kMaxLoopsPerStep) {
            loopTime = d > 0.0f ? std::fmod(loopTime, d) : 0.0f;
            Apply(loopTime);
            return;
        }
    }
}

void TweenNode::CompleteNow() {
    if (Done()) return;
    if (!started) Begin();
    if (loops > 1)
        for (; loopsDone < loops - 1; ++loopsDone) NextLoop(loopType == LoopType::Incremental);
    loopTime = LoopDuration();
    Apply(loopTime);
    if (!Done()) Finish();
}

// ---- local axis add ----

void LocalAxisAddTween::Startup() {
    start_ = transform->localRotation;
}

void LocalAxisAddTween::Apply(float time) {
    transform->localRotation = start_ * Quat::Euler(delta * Eased(time));
}

void LocalAxisAddTween::NextLoop(bool incremental) {
    if (incremental) start_ = start_ * Quat::Euler(delta);
}

// ---- punch ----

float PunchTween::Curve(float u, int swings, float elasticity) {
    if (u <= 0.0f || u >= 1.0f) return 0.0f;
    float s = std::sin(Mathf::PI * static_cast<float>(std::max(swings, 1)) * u);
    if (s < 0.0f) s *= Mathf::Clamp01(elasticity);
    return s * (1.0f - u);
}

void PunchTween::Startup() {
    start_ = getter ? getter() : Vec3{};
}

void PunchTween::Apply(float time) {
    // vibrato is swings per second, at least one swing
    int swings = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    float u = duration > 0.0f ? time / duration : 1.0f;
    if (setter) setter(start_ + punch * Curve(u, swings, elasticity));
}

// ---- typed text ----

void TypeTextTween::Startup() {
    visible_ = VisibleLength(text);
}

void TypeTextTween::Apply(float time) {
    float e = Eased(time);
    int n = e >= 1.0f
                ? visible_
                : std::clamp(static_cast<int>(std::floor(e * static_cast<float>(visible_))), 0, visible_);
    if (n == shown_) return;
    shown_ = n;
    if (setter) setter(n >= visible_ ? text : VisiblePrefix(text, n));
}

// ---- path ----

namespace {
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}
}  // namespace

void PathTween::Startup() {
    std::vector<Vec3> p;
    p.push_back(transform->position());
    p.insert(p.end(), points.begin(), points.end());
    samples_.clear();
    lengths_.clear();
    samples_.push_back(p.front());
    lengths_.push_back(0.0f);
    const int res = std::max(resolution, 1);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const Vec3& p0 = i == 0 ? p[i] : p[i - 1];
        const Vec3& p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        for (int k = 1; k <= res; ++k) {
            Vec3 s = CatmullRom(p0, p[i], p[i + 1], p3, static_cast<float>(k) / static_cast<float>(res));
            lengths_.push_back(lengths_.back() + Vec3::Distance(samples_.back(), s));
            samples_.push_back(s);
        }
    }
}

void PathTween::Apply(float time) {
    float total = lengths_.back();
    float at = Eased(time) * total;
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), at);
    if (it == lengths_.begin() || total <= 0.0f) {
        transform->SetPosition(samples_.front());
        return;
    }
    if (it == lengths_.end()) {
        transform->SetPosition(samples_.back());
        return;
    }
    std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
    float span = lengths_[i] - lengths_[i - 1];
    float f = span > 0.0f ? (at - lengths_[i - 1]) / span : 1.0f;
    transform->SetPosition(Vec3::LerpUnclamped(samples_[i - 1], samples_[i], f));
}

// ---- sequence ----

void SequenceNode::ProcessPoint(float p) {
    // Items are visited in the order they were added; at one point in time that is the
    // order of their callbacks and completions.
    for (std::size_t i = 0; i < items.size() && !Done(); ++i) {
        Item& item = items[i];
        if (item.at > p) continue;
        if (!item.child) {
            if (!item.fired) {
                item.fired = true;
                if (item.callback) {
                    auto callback = item.callback;
                    callback();
                }
            }
            continue;
        }
        TweenNode* child = manager->Find(item.child);
        if (!child || child->Done()) continue;
        if (child->TargetDead()) {  // skipped, the sequence goes on
            child->killed = true;
            continue;
        }
        float local = p - item.at;
        float delta = local - item.consumed;
        item.consumed = local;
        child->Advance(delta);
    }
}

void SequenceNode::Apply(float time) {
    if (!begun_) {
        begun_ = true;
        ProcessPoint(cursor_);
    }
    if (time <= cursor_) return;
    // Every start, end and callback inside the step is visited in time order.
    std::vector<float> points;
    for (const Item& item : items) {
        float s = item.at;
        if (s > cursor_ && s < time) points.push_back(s);
        if (item.child)
            if (TweenNode* child = manager->Find(item.child)) {
                float e = item.at + child->TotalDuration();
                if (e > cursor_ && e < time) points.push_back(e);
            }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    points.push_back(time);
    for (float p : points) {
        if (Done()) return;
        ProcessPoint(p);
        cursor_ = p;
    }
}

}  // namespace gh::detail
