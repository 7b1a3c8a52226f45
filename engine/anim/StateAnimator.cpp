#include "engine/anim/StateAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace gh {

namespace {
constexpr float kEmptyStateLength = 1.0f;  // a state without a clip
constexpr int kMaxLapsPerStep = 1000;
}  // namespace

void StateAnimator::Describe(TypeBuilder<StateAnimator>& t) {
    t.Field("controller", &StateAnimator::controller).Field("speed", &StateAnimator::speed);
}

bool StateAnimator::Bind() {
    if (controller.get() == bound_) return bound_ != nullptr;
    bound_ = controller.get();
    current_ = -1;
    values_.clear();
    if (!bound_) return false;
    for (const auto& p : bound_->parameters)
        values_.push_back(p.type == AnimatorController::ParamType::Bool && p.defaultValue);
    if (!bound_->states.empty()) Enter(bound_->defaultState);
    return true;
}

void StateAnimator::ResetState() {
    bound_ = nullptr;
    Bind();
}

void StateAnimator::OnEnable() {
    AnimatedComponent::OnEnable();
    ResetState();
}

void StateAnimator::Enter(int state) {
    current_ = state;
    time_ = 0.0f;
    local_ = 0.0f;
    justEntered_ = true;
    ++serial_;
}

void StateAnimator::Play(std::string_view state) {
    if (!Bind()) {
        Log::Error("StateAnimator on '" + name() + "': no controller");
        return;
    }
    int s = bound_->FindState(state);
    if (s < 0) {
        Log::Error("StateAnimator on '" + name() + "': no state '" + std::string(state) + "'");
        return;
    }
    Enter(s);
}

void StateAnimator::SwitchTo(std::string_view state) {
    if (Bind() && current_ >= 0 && bound_->states[static_cast<std::size_t>(current_)].name == state) return;
    Play(state);
}

int StateAnimator::ParamIndex(std::string_view param, AnimatorController::ParamType type,
                              const char* verb) const {
    int i = bound_ ? bound_->FindParameter(param) : -1;
    if (i < 0 || bound_->parameters[static_cast<std::size_t>(i)].type != type) {
        Log::Warning("StateAnimator on '" + name() + "': " + verb + ": no " +
                     (type == AnimatorController::ParamType::Bool ? "bool" : "trigger") + " parameter '" +
                     std::string(param) + "'");
        return -1;
    }
    return i;
}

void StateAnimator::SetBool(std::string_view param, bool value) {
    Bind();
    if (int i = ParamIndex(param, AnimatorController::ParamType::Bool, "SetBool"); i >= 0)
        values_[static_cast<std::size_t>(i)] = value;
}

bool StateAnimator::GetBool(std::string_view param) {
    Bind();
    int i = bound_ ? bound_->FindParameter(param) : -1;
    return i >= 0 && values_[static_cast<std::size_t>(i)];
}

void StateAnimator::SetTrigger(std::string_view param) {
    Bind();
    if (int i = ParamIndex(param, AnimatorController::ParamType::Trigger, "SetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)] = 1;
}

void StateAnimator::ResetTrigger(std::string_view param) {
    Bind();
    if (int i = ParamIndex(param, AnimatorController::ParamType::Trigger, "ResetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)] = 0;
}

std::string_view StateAnimator::CurrentStateName() {
    Bind();
    if (!bound_ || current_ < 0) return {};
    return bound_->states[static_cast<std::size_t>(current_)].name;
}

float StateAnimator::StateLength() const {
    const auto& clip = bound_->states[static_cast<std::size_t>(current_)].clip;
    return clip ? clip->length : kEmptyStateLength;
}

float StateAnimator::CurrentNormalizedTime() const {
    if (!bound_ || current_ < 0) return 0.0f;
    float len = StateLength();
    return len > 0.0f ? time_ / len : 1.0f;
}

bool StateAnimator::TakeTransition() {
    const float normalized = CurrentNormalizedTime();
    for (const auto& t : bound_->transitions) {
        if (t.from >= 0 && t.from != current_) continue;
        if (t.from < 0 && t.to == current_) continue;  // any-state does not re-enter the current state
        if (t.hasExitTime && normalized < t.exitTime) continue;
        bool holds = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
            bool v = values_[static_cast<std::size_t>(c.param)] != 0;
            return bound_->parameters[static_cast<std::size_t>(c.param)].type ==
                           AnimatorController::ParamType::Trigger
                       ? v
                       : v == c.value;
        });
        if (!holds) continue;
        for (const auto& c : t.conditions)
            if (bound_->parameters[static_cast<std::size_t>(c.param)].type ==
                AnimatorController::ParamType::Trigger)
                values_[static_cast<std::size_t>(c.param)] = 0;
        Enter(t.to);
        return true;
    }
    return false;
}

void StateAnimator::AnimStep(float dt) {
    if (!Bind() || current_ < 0) return;
    TakeTransition();

    const AnimatorController::State& state = bound_->states[static_cast<std::size_t>(current_)];
    const float rate = speed * state.speed;
    const bool first = std::exchange(justEntered_, false);
    if (rate == 0.0f && !first) return;
    const float step = std::max(0.0f, dt * rate);  // states play forward
    time_ += step;
    const AnimationClip* clip = state.clip.get();
    if (!clip) return;

    SceneObject& root = *gameObject();
    Ref<StateAnimator> self(this);
    const std::uint64_t serial = serial_;
    // One reference captured: the check fits in std::function's own storage (no heap call).
    struct Watch {
        const Ref<StateAnimator>& self;
        std::uint64_t serial;
    } const watch{self, serial};
    auto interrupted = [&watch] {
        const StateAnimator* p = watch.self.Get();
        return !p || p->serial_ != watch.serial;
    };
    const float len = clip->length;
    float a = local_;
    float b = local_ + step;
    bool includeFrom = first;
    float stoppedAt = 0.0f;
    if (clip->wrap == WrapMode::Loop && len > 0.0f) {
        for (int lap = 0; b > len && lap < kMaxLapsPerStep; ++lap) {
            if (ClipSampler::FireEvents(*clip, root, a, len, includeFrom, interrupted, &stoppedAt)) return;
            a = 0.0f;
            b -= len;
            includeFrom = true;
        }
        b = std::min(b, len);
    } else {
        b = std::min(b, len);
    }
    if (ClipSampler::FireEvents(*clip, root, a, b, includeFrom, interrupted, &stoppedAt)) return;
    local_ = b;
    sampler_.Sample(*clip, root, b);
}

}  // namespace gh
