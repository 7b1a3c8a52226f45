#include "src/agents/AgentWorld.h"

#include "engine/core/Object.h"

std::span<const gh::EnumEntry<EffectEnum>> DescribeEnum(EffectEnum*) {
    static constexpr gh::EnumEntry<EffectEnum> entries[] = {
        GH_ENUM_ENTRY(EffectEnum, CircleProgress), GH_ENUM_ENTRY(EffectEnum, MoneyText),
        GH_ENUM_ENTRY(EffectEnum, MoneyBlast),     GH_ENUM_ENTRY(EffectEnum, AngryNormal),
        GH_ENUM_ENTRY(EffectEnum, InstanceProgress),
    };
    return entries;
}

std::span<const gh::EnumEntry<GuidStepDesEnum>> DescribeEnum(GuidStepDesEnum*) {
    static constexpr gh::EnumEntry<GuidStepDesEnum> entries[] = {
        GH_ENUM_ENTRY(GuidStepDesEnum, CarPark), GH_ENUM_ENTRY(GuidStepDesEnum, Enter),
        GH_ENUM_ENTRY(GuidStepDesEnum, GYS),     GH_ENUM_ENTRY(GuidStepDesEnum, Machine),
        GH_ENUM_ENTRY(GuidStepDesEnum, CarParkFollow),
    };
    return entries;
}

namespace AgentWorld {
namespace {

// A scene-wide service found by interface and kept while its component lives.
template <class I>
I* Cached(gh::Ref<gh::Component>& cache) {
    if (gh::Component* c = cache.Get()) {
        if (c->isActiveAndEnabled())
            if (I* i = dynamic_cast<I*>(c)) return i;
    }
    I* found = gh::Object::FindObjectOfType<I>();
    cache = gh::Ref<gh::Component>(dynamic_cast<gh::Component*>(found));
    return found;
}

gh::Ref<gh::Component> effectsCache;
gh::Ref<gh::Component> guideCache;

}  // namespace

AgentEffects* Effects() { return Cached<AgentEffects>(effectsCache); }
AgentGuide* Guide() { return Cached<AgentGuide>(guideCache); }

bool IsGuiding() {
    AgentGuide* guide = Guide();
    return guide && guide->AgentIsGuiding();
}

}  // namespace AgentWorld
