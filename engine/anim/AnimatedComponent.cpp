#include "engine/anim/AnimatedComponent.h"

#include "engine/anim/AnimSystem.h"
#include "engine/core/SceneObject.h"

namespace gh {

void AnimatedComponent::OnEnable() {
    if (Engine* e = gameObject()->engine()) AnimSystem::Of(*e).Add(*this);
}

void AnimatedComponent::OnDisable() {
    if (Engine* e = gameObject()->engine())
        if (auto* s = e->FindModule<AnimSystem>()) s->Remove(*this);
}

}  // namespace gh
