#include "engine/world/SkeletonGraphic.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace gh {

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& t) {
    t.Field("name", &SkeletonAnimation::name).Field("duration", &SkeletonAnimation::duration);
}

void SkeletonGraphic::Initialize() {
    state_.value = {};
}

const SkeletonAnimation* SkeletonGraphic::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonGraphic::SetAnimation(std::string_view name, bool loop) {
    const SkeletonAnimation* a = FindAnimation(name);
    if (!a) {
        Log::Error("SkeletonGraphic on '" + (gameObject() ? this->name() : std::string("?")) +
                   "': no animation '" + std::string(name) + "'");
        return false;
    }
    state_.value = {a->name, a->duration, 0.0f, loop};
    return true;
}

bool SkeletonGraphic::IsComplete() const {
    return state_->name.empty() || (!state_->loop && state_->time >= state_->duration);
}

void SkeletonGraphic::Update() {
    if (state_->name.empty()) return;
    state_->time += Time::deltaTime();
}

void SkeletonGraphic::Describe(TypeBuilder<SkeletonGraphic>& t) {
    t.Base<Component>().Field("animations", &SkeletonGraphic::animations);
}

}  // namespace gh
