#pragma once
// Sequence: tweens and callbacks on one time line. Append puts a tween after everything
// so far, Join runs it alongside the last appended one, AppendInterval waits, and
// AppendCallback calls a function at that point. Tweens added to a sequence are stepped by
// it (their own delays and loops count as part of their length; set them before adding).
// At any moment, what is due runs in the order it was added; the sequence's own completion
// comes after everything in it.

#include <functional>

#include "engine/tween/Tween.h"

namespace gh {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // Length of the time line so far.
    float duration() const;

private:
    friend class Tween;
    Sequence(TweenManager* manager, std::uint64_t id) : Tween(manager, id) {}
    detail::SequenceNode* Seq(const char* verb) const;
    bool Insert(const Tween& tween, float at, const char* verb);
};

}  // namespace gh
