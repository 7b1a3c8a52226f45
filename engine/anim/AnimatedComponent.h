#pragma once
// AnimatedComponent: base of the components the Animation stage steps (ClipPlayer,
// StateAnimator). While enabled on an active object it is stepped once a frame.

#include "engine/core/Component.h"

namespace gh {

class AnimatedComponent : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    AnimatedComponent() = default;
    AnimatedComponent(const AnimatedComponent& other) : Component(other) {}

    // One frame of dt seconds of game time (scaled).
    virtual void AnimStep(float dt) = 0;

private:
    friend class AnimSystem;
};

}  // namespace gh
