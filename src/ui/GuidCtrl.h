#pragma once
// The tutorial controller. This first form holds whether a tutorial sequence runs and logs the step
// it would show; the overlay, the finger and the steps come with the tutorial itself.

#include <string_view>

#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "src/agents/AgentWorld.h"
#include "src/framework/OxSingletonMono.h"

class GuidCtrl : public Oxbow::OxSingletonMono<GuidCtrl>, public AgentGuide {
public:
    static constexpr std::string_view FullTypeName = "GuidCtrl";

    bool isGuiding = false;  // a tutorial sequence is enabled
    int enableCount = 0;     // EnableGuid calls in this scene

    // Shows the tutorial at the saved step (guidContinueID).
    void EnableGuid();
    void DisableGuid();
    // A game event of the first map's tutorial (the agents raise them at marked points); this first
    // form records it.
    void SetGuidStepDes(GuidStepDesEnum stepDes, gh::Transform* target) override;
    bool AgentIsGuiding() const override { return isGuiding; }

    std::vector<GuidStepDesEnum> stepEvents;  // the events raised in this scene, in order

    // The partner's event of a tutorial step (isBuild false, at each step entry) or of a building
    // bought (isBuild true, with its build row id; first map only for the unlock events).
    static void JudgeForPelin(int id, bool isBuild);

    static void Describe(gh::TypeBuilder<GuidCtrl>& t);
};
