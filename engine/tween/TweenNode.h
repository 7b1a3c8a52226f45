#pragma once
// Inside the tween engine: one running tween or sequence. Game code uses the Tween and
// Sequence handles instead.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/tween/Ease.h"

namespace gh {

class Transform;
class TweenManager;

enum class LoopType { Restart, Incremental };

namespace detail {

class TweenNode {
public:
    virtual ~TweenNode() = default;

    std::uint64_t id = 0;
    TweenManager* manager = nullptr;
    std::size_t kind = static_cast<std::size_t>(-1);  // its kind in the manager's spares; none by default
    std::uint64_t parent = 0;  // the sequence holding it, 0 at top level

    // settings
    Ease ease = kDefaultEase;
    float delay = 0.0f;
    float timeScale = 1.0f;
    bool realTime = false;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    Ref<Object> target;
    bool hasTarget = false;

    // state
    bool started = false;
    bool finished = false;
    bool killed = false;
    float delayElapsed = 0.0f;
    float loopTime = 0.0f;
    int loopsDone = 0;

    bool Done() const { return finished || killed; }
    bool TargetDead() const { return hasTarget && !target; }
    void SetTarget(Object* object);
    // Delay plus every loop (endless loops count once).
    float TotalDuration() const;

    // Runs dt seconds of this tween's own time: delay, start, loops, end and completion.
    void Advance(float dt);
    // Jumps to the end and completes (the end of the current loop for endless loops).
    void CompleteNow();

    virtual float LoopDuration() const = 0;
    virtual bool IsSequence() const { return false; }

protected:
    // Takes the start value when the tween begins (after its delay).
    virtual void Startup() {}
    // Shows the tween at `time` seconds into the current loop.
    virtual void Apply(float time) = 0;
    // Before the next loop: incremental loops move their start to the last end.
    virtual void NextLoop(bool /*incremental*/) {}

    float Eased(float time) const {
        float d = LoopDuration();
        return EaseValue(ease, d > 0.0f ? time / d : 1.0f);
    }

private:
    void Begin();
    void Finish();
};

// ---- value arithmetic for the tweened types ----

inline float Blend(float s, float c, float e) {
    return s + c * e;
}
inline Vec2 Blend(Vec2 s, Vec2 c, float e) {
    return s + c * e;
}
inline Vec3 Blend(const Vec3& s, const Vec3& c, float e) {
    return s + c * e;
}
inline Color Blend(const Color& s, const Color& c, float e) {
    return {s.r + c.r * e, s.g + c.g * e, s.b + c.b * e, s.a + c.a * e};
}
inline float Diff(float a, float b) {
    return a - b;
}
inline Vec2 Diff(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Diff(const Vec3& a, const Vec3& b) {
    return a - b;
}
inline Color Diff(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color Sum(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class T>
T Sum(const T& a, const T& b) {
    return a + b;
}
// Per-axis shortest turn between Euler angles in degrees.
float ShortestAngle(float change);
inline Vec3 ShortestAngles(const Vec3& c) {
    return {ShortestAngle(c.x), ShortestAngle(c.y), ShortestAngle(c.z)};
}

// A value from its start to an end over a duration. The start is read when the tween
// begins (or fixed in advance); the end may be computed then too.
template <class T>
class ValueTween final : public TweenNode {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T endValue{};
    std::optional<T> fixedStart;
    // Overrides endValue when set: the end worked out from the start (and endValue, which may
    // carry what it needs, so that its capture stays small enough to need no heap call).
    std::function<T(const T& start, const T& endValue)> endAtStart;
    bool shortestAngles = false;                  // Euler degrees: turn the short way
    float duration = 0.0f;

    float LoopDuration() const override { return duration; }

protected:
    void Startup() override {
        start_ = fixedStart ? *fixedStart : (getter ? getter() : T{});
        T end = endAtStart ? endAtStart(start_, endValue) : endValue;
        change_ = Diff(end, start_);
        if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, float>)
            if (shortestAngles) change_ = ShortestAnglesOf(change_);
    }
    void Apply(float time) override {
        if (setter) setter(Blend(start_, change_, Eased(time)));
    }
    void NextLoop(bool incremental) override {
        if (incremental) start_ = Sum(start_, change_);
    }

private:
    static Vec3 ShortestAnglesOf(const Vec3& c) { return ShortestAngles(c); }
    static float ShortestAnglesOf(float c) { return ShortestAngle(c); }
    T start_{};
    T change_{};
};

// Adds Euler degrees to a local rotation, turning about the object's own axes.
class LocalAxisAddTween final : public TweenNode {
public:
    Transform* transform = nullptr;
    Vec3 delta;
    float duration = 0.0f;
    float LoopDuration() const override { return duration; }

protected:
    void Startup() override;
    void Apply(float time) override;
    void NextLoop(bool incremental) override;

private:
    Quat start_;
};

// A kick away from the start value that swings back and settles there.
class PunchTween final : public TweenNode {
public:
    std::function<Vec3()> getter;
    std::function<void(const Vec3&)> setter;
    Vec3 punch;
    int vibrato = 10;
    float elasticity = 1.0f;
    float duration = 0.0f;
    float LoopDuration() const override { return duration; }
    // Offset factor at normalised time u: 0 at both ends.
    static float Curve(float u, int swings, float elasticity);

protected:
    void Startup() override;
    void Apply(float time) override;

private:
    Vec3 start_;
};

// Types a rich text in, code point by code point, keeping colour tags whole.
class TypeTextTween final : public TweenNode {
public:
    std::function<void(const std::string&)> setter;
    std::string text;
    float duration = 0.0f;
    float LoopDuration() const override { return duration; }

protected:
    void Startup() override;
    void Apply(float time) override;

private:
    int visible_ = 0;
    int shown_ = -1;
};

// A move through way points on a Catmull-Rom curve at constant speed, starting from where
// the object is when the tween begins.
class PathTween final : public TweenNode {
public:
    Transform* transform = nullptr;
    std::vector<Vec3> points;
    int resolution = 10;  // curve samples per segment for the length table
    float duration = 0.0f;
    float LoopDuration() const override { return duration; }

protected:
    void Startup() override;
    void Apply(float time) override;

private:
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;  // distance along the curve at each sample
};

// Tweens and callbacks placed on one time line.
class SequenceNode final : public TweenNode {
public:
    struct Item {
        float at = 0.0f;
        std::uint64_t child = 0;  // a tween, or 0 for a callback
        std::function<void()> callback;
        float consumed = 0.0f;  // child time already run
        bool fired = false;     // callback done
    };
    std::vector<Item> items;
    float duration = 0.0f;
    float lastAppendAt = 0.0f;

    float LoopDuration() const override { return duration; }
    bool IsSequence() const override { return true; }

protected:
    void Apply(float time) override;

private:
    void ProcessPoint(float p);
    float cursor_ = 0.0f;
    bool begun_ = false;
};

}  // namespace detail
}  // namespace gh
