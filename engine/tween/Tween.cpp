#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace gh {

Tween& Tween::SetEase(Ease ease) {
    if (auto* n = Node()) n->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* n = Node()) n->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* n = Node()) {
        if (n->IsSequence()) {
            Log::Warning("Tween: sequences do not loop; SetLoops ignored");
            return *this;
        }
        n->loops = loops < 0 ? -1 : loops;
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto* n = Node()) n->realTime = realTime;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    if (auto* n = Node()) n->timeScale = scale > 0.0f ? scale : 0.0f;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto* n = Node()) n->SetTarget(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* n = Node()) n->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() {
    auto* n = Node();
    if (!n || n->Done()) return;
    if (n->parent != 0) {
        Log::Warning("Tween: a tween inside a sequence ends with its sequence; Kill ignored");
        return;
    }
    manager_->KillNode(*n);
}

void Tween::Complete() {
    auto* n = Node();
    if (!n || n->Done()) return;
    if (n->parent != 0) {
        Log::Warning("Tween: a tween inside a sequence ends with its sequence; Complete ignored");
        return;
    }
    if (n->TargetDead()) {
        n->killed = true;
        return;
    }
    n->CompleteNow();
}

bool Tween::IsActive() const {
    auto* n = Node();
    return n && !n->Done();
}

Tween Tween::MakeValue(std::unique_ptr<detail::TweenNode> node, Object* target) {
    node->SetTarget(target);
    return Make(std::move(node));
}

namespace {

template <class T>
std::unique_ptr<detail::ValueTween<T>> Value(std::function<T()> get, std::function<void(const T&)> set, T end,
                                             float seconds) {
    auto n = TweenManager::Current().NewNode<detail::ValueTween<T>>();
    n->getter = std::move(get);
    n->setter = std::move(set);
    n->endValue = end;
    n->duration = seconds;
    return n;
}

// One coordinate (0 x, 1 y, 2 z) of a position, the others read at every step.
float& Axis(Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

std::unique_ptr<detail::ValueTween<float>> WorldAxis(Transform& t, int axis, float to, float seconds) {
    Transform* p = &t;
    return Value<float>(
        [p, axis] {
            Vec3 v = p->position();
            return Axis(v, axis);
        },
        [p, axis](const float& x) {
            Vec3 v = p->position();
            Axis(v, axis) = x;
            p->SetPosition(v);
        },
        to, seconds);
}

std::unique_ptr<detail::ValueTween<float>> LocalAxis(Transform& t, int axis, float to, float seconds) {
    Transform* p = &t;
    return Value<float>([p, axis] { return Axis(p->localPosition, axis); },
                        [p, axis](const float& x) { Axis(p->localPosition, axis) = x; }, to, seconds);
}

}  // namespace

Tween Tween::Move(Transform& t, const Vec3& to, float seconds) {
    Transform* p = &t;
    return MakeValue(
        Value<Vec3>([p] { return p->position(); }, [p](const Vec3& v) { p->SetPosition(v); }, to, seconds),
        &t);
}
Tween Tween::MoveX(Transform& t, float x, float seconds) {
    return MakeValue(WorldAxis(t, 0, x, seconds), &t);
}
Tween Tween::MoveY(Transform& t, float y, float seconds) {
    return MakeValue(WorldAxis(t, 1, y, seconds), &t);
}
Tween Tween::MoveZ(Transform& t, float z, float seconds) {
    return MakeValue(WorldAxis(t, 2, z, seconds), &t);
}

Tween Tween::LocalMove(Transform& t, const Vec3& to, float seconds) {
    Transform* p = &t;
    return MakeValue(Value<Vec3>([p] { return p->localPosition; },
                                 [p](const Vec3& v) { p->localPosition = v; }, to, seconds),
                     &t);
}
Tween Tween::LocalMoveX(Transform& t, float x, float seconds) {
    return MakeValue(LocalAxis(t, 0, x, seconds), &t);
}
Tween Tween::LocalMoveY(Transform& t, float y, float seconds) {
    return MakeValue(LocalAxis(t, 1, y, seconds), &t);
}
Tween Tween::LocalMoveZ(Transform& t, float z, float seconds) {
    return MakeValue(LocalAxis(t, 2, z, seconds), &t);
}

Tween Tween::LocalRotate(Transform& t, const Vec3& eulerTo, float seconds) {
    Transform* p = &t;
    auto n = Value<Vec3>([p] { return p->localEulerAngles(); },
                         [p](const Vec3& e) { p->localRotation = Quat::Euler(e); }, eulerTo, seconds);
    n->shortestAngles = true;
    return MakeValue(std::move(n), &t);
}

Tween Tween::LocalRotateBy(Transform& t, const Vec3& eulerBy, float seconds) {
    auto n = TweenManager::Current().NewNode<detail::LocalAxisAddTween>();
    n->transform = &t;
    n->delta = eulerBy;
    n->duration = seconds;
    return MakeValue(std::move(n), &t);
}

Tween Tween::LookAtY(Transform& t, const Vec3& point, float seconds) {
    Transform* p = &t;
    auto n = Value<Vec3>([p] { return p->eulerAngles(); },
                         [p](const Vec3& e) { p->SetRotation(Quat::Euler(e)); }, Vec3{}, seconds);
    n->shortestAngles = true;
    n->endValue = point;  // the point to face, read when the turn starts
    n->endAtStart = [p](const Vec3& start, const Vec3& facing) {
        Vec3 d = facing - p->position();
        d.y = 0.0f;
        if (d.sqrMagnitude() < 1.0e-12f) return start;  // standing on the point: no turn
        return Quat::LookRotation(d, Vec3::up()).eulerAngles();
    };
    return MakeValue(std::move(n), &t);
}

Tween Tween::Scale(Transform& t, float uniform, float seconds) {
    return Scale(t, Vec3{uniform, uniform, uniform}, seconds);
}

Tween Tween::Scale(Transform& t, const Vec3& to, float seconds) {
    Transform* p = &t;
    return MakeValue(
        Value<Vec3>([p] { return p->localScale; }, [p](const Vec3& v) { p->localScale = v; }, to, seconds),
        &t);
}

Tween Tween::Punch(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& punch,
                   float seconds, int vibrato, float elasticity) {
    auto n = TweenManager::Current().NewNode<detail::PunchTween>();
    n->getter = std::move(getter);
    n->setter = std::move(setter);
    n->punch = punch;
    n->duration = seconds;
    n->vibrato = vibrato;
    n->elasticity = elasticity;
    return Make(std::move(n));
}

Tween Tween::TypeText(std::function<void(const std::string&)> setter, std::string richText, float seconds) {
    auto n = TweenManager::Current().NewNode<detail::TypeTextTween>();
    n->setter = std::move(setter);
    n->text = std::move(richText);
    n->duration = seconds;
    return Make(std::move(n));
}

Tween Tween::Path(Transform& t, std::vector<Vec3> points, float seconds, int resolution) {
    auto n = TweenManager::Current().NewNode<detail::PathTween>();
    n->transform = &t;
    n->points = std::move(points);
    n->duration = seconds;
    n->resolution = resolution;
    return MakeValue(std::move(n), &t);
}

Sequence Tween::NewSequence() {
    TweenManager& m = TweenManager::Current();
    auto& n = m.Add(m.NewNode<detail::SequenceNode>());
    return Sequence(&m, n.id);
}

int Tween::KillTweensOf(const Object* target) {
    return TweenManager::Current().Kill(target);
}
int Tween::CompleteTweensOf(const Object* target) {
    return TweenManager::Current().Complete(target);
}
bool Tween::IsTweening(const Object* target) {
    return TweenManager::Current().IsTweening(target);
}
void Tween::KillAll(bool complete) {
    TweenManager::Current().KillAll(complete);
}

// ---- Sequence ----

detail::SequenceNode* Sequence::Seq(const char* verb) const {
    auto* s = dynamic_cast<detail::SequenceNode*>(Node());
    if (!s || s->Done()) return nullptr;
    if (s->started || s->delayElapsed > 0.0f) {
        Log::Warning(std::string("Sequence: ") + verb + " on a sequence that has started is ignored");
        return nullptr;
    }
    return s;
}

bool Sequence::Insert(const Tween& tween, float at, const char* verb) {
    detail::SequenceNode* s = Seq(verb);
    if (!s) return false;
    if (tween.manager_ != manager_ || !manager_->Nest(tween.id(), id_)) return false;
    detail::TweenNode* child = manager_->Find(tween.id());
    detail::SequenceNode::Item item;
    item.at = at;
    item.child = tween.id();
    s->items.push_back(std::move(item));
    s->duration = std::max(s->duration, at + child->TotalDuration());
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (detail::SequenceNode* s = Seq("Append")) {
        float at = s->duration;
        if (Insert(tween, at, "Append")) s->lastAppendAt = at;
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (detail::SequenceNode* s = Seq("Join")) Insert(tween, s->lastAppendAt, "Join");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::SequenceNode* s = Seq("AppendInterval")) s->duration += seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (detail::SequenceNode* s = Seq("AppendCallback")) {
        detail::SequenceNode::Item item;
        item.at = s->duration;
        item.callback = std::move(callback);
        s->items.push_back(std::move(item));
    }
    return *this;
}

float Sequence::duration() const {
    auto* s = dynamic_cast<detail::SequenceNode*>(Node());
    return s ? s->duration : 0.0f;
}

}  // namespace gh
