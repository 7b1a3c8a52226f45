#pragma once
// Tween: a handle to one running tween or sequence, and the verbs that make them. A handle
// is a small value; once its tween has ended or been killed every call on it does nothing.
//
//   Tween::LocalMoveX(*car->transform(), -3.5f, 0.5f);                       // default ease OutQuad
//   Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 0.0f, 0.3f)
//       .SetEase(Ease::InCubic).SetTarget(group).OnComplete([] { ... });
//   Tween::KillTweensOf(obj);                                                 // no completion

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

namespace gh {

class Sequence;
class Transform;

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds to wait before starting; the start value is read when it starts.
    Tween& SetDelay(float seconds);
    // loops -1 runs for ever; Incremental starts each loop where the last one ended.
    // Sequences do not loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time, also while the game's time scale is 0.
    Tween& SetRealTime(bool realTime = true);
    // Factor on this tween's own clock.
    Tween& SetTimeScale(float scale);
    // The object the tween belongs to (a Transform counts as its object): it dies with it
    // and is found by KillTweensOf / CompleteTweensOf.
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> callback);

    // Ends at once without the completion callback (with its sequence's tweens).
    void Kill();
    // Jumps to the end and runs the completion callback (a sequence runs everything left).
    void Complete();
    // Not yet ended, killed or completed.
    bool IsActive() const;
    std::uint64_t id() const { return id_; }

    // ---- making tweens (on the current engine; stepped from the next Tweens stage) ----

    // Any value from its current value (read when the tween starts) to `end`.
    template <class T>
    requires(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
             std::is_same_v<T, Color>) static Tween
        To(std::type_identity_t<std::function<T()>> getter,
           std::type_identity_t<std::function<void(const T&)>> setter, T end, float seconds);

    // From `from` to `to`: the setter gets `from` at once and the tween runs after its delay.
    template <class T>
    requires(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
             std::is_same_v<T, Color>) static Tween
        FromTo(std::type_identity_t<std::function<void(const T&)>> setter, T from, T to, float seconds);

    // World position, or one of its coordinates (the others are left as they are).
    static Tween Move(Transform& t, const Vec3& to, float seconds);
    static Tween MoveX(Transform& t, float x, float seconds);
    static Tween MoveY(Transform& t, float y, float seconds);
    static Tween MoveZ(Transform& t, float z, float seconds);
    // Local position (relative to the parent), or one coordinate of it.
    static Tween LocalMove(Transform& t, const Vec3& to, float seconds);
    static Tween LocalMoveX(Transform& t, float x, float seconds);
    static Tween LocalMoveY(Transform& t, float y, float seconds);
    static Tween LocalMoveZ(Transform& t, float z, float seconds);
    // Local rotation to Euler angles (degrees), each axis turning the short way.
    static Tween LocalRotate(Transform& t, const Vec3& eulerTo, float seconds);
    // Local rotation turned further by Euler angles about the object's own axes.
    static Tween LocalRotateBy(Transform& t, const Vec3& eulerBy, float seconds);
    // Turns about the vertical axis only until facing `point` (world up as up).
    static Tween LookAtY(Transform& t, const Vec3& point, float seconds);
    static Tween Scale(Transform& t, float uniform, float seconds);
    static Tween Scale(Transform& t, const Vec3& to, float seconds);
    // A kick of `punch` away from the current value that swings back and settles on it;
    // vibrato is swings per second, elasticity (0..1) how far it swings past the start.
    static Tween Punch(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                       const Vec3& punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
    // Types `richText` in from empty, one code point at a time; colour tags stay whole.
    // Complete() shows the whole text at once.
    static Tween TypeText(std::function<void(const std::string&)> setter, std::string richText,
                          float seconds);
    // World position along a Catmull-Rom curve from where the object is through `points`,
    // at constant speed (`resolution` curve samples per segment measure the length).
    static Tween Path(Transform& t, std::vector<Vec3> points, float seconds, int resolution = 10);

    static Sequence NewSequence();

    // By target on the current engine (see TweenManager).
    static int KillTweensOf(const Object* target);
    static int CompleteTweensOf(const Object* target);
    static bool IsTweening(const Object* target);
    static void KillAll(bool complete = false);

protected:
    friend class Sequence;
    Tween(TweenManager* manager, std::uint64_t id) : manager_(manager), id_(id) {}
    detail::TweenNode* Node() const { return manager_ ? manager_->Find(id_) : nullptr; }
    template <class N>
    static Tween Make(std::unique_ptr<N> node) {
        TweenManager& m = TweenManager::Current();
        N& n = m.Add(std::move(node));
        return Tween(&m, n.id);
    }
    static Tween MakeValue(std::unique_ptr<detail::TweenNode> node, Object* target);

    TweenManager* manager_ = nullptr;
    std::uint64_t id_ = 0;
};

template <class T>
requires(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
         std::is_same_v<T, Color>) Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                                                   std::type_identity_t<std::function<void(const T&)>> setter,
                                                   T end, float seconds) {
    auto node = TweenManager::Current().NewNode<detail::ValueTween<T>>();
    node->getter = std::move(getter);
    node->setter = std::move(setter);
    node->endValue = end;
    node->duration = seconds;
    return Make(std::move(node));
}

template <class T>
requires(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
         std::is_same_v<T, Color>) Tween
    Tween::FromTo(std::type_identity_t<std::function<void(const T&)>> setter, T from, T to, float seconds) {
    auto node = TweenManager::Current().NewNode<detail::ValueTween<T>>();
    if (setter) setter(from);
    node->setter = std::move(setter);
    node->fixedStart = from;
    node->endValue = to;
    node->duration = seconds;
    return Make(std::move(node));
}

}  // namespace gh

#include "engine/tween/Sequence.h"
