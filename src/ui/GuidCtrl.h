#pragma once
// The tutorial controller. This first form holds whether a tutorial sequence runs and logs the step
// it would show; the overlay, the finger and the steps come with the tutorial itself.

#include <string_view>

#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"

class GuidCtrl : public Oxbow::OxSingletonMono<GuidCtrl> {
public:
    static constexpr std::string_view FullTypeName = "GuidCtrl";

    bool isGuiding = false;  // a tutorial sequence is enabled
    int enableCount = 0;     // EnableGuid calls in this scene

    // Shows the tutorial at the saved step (guidContinueID).
    void EnableGuid();
    void DisableGuid();

    // The partner's event of a tutorial step (isBuild false, at each step entry) or of a building
    // bought (isBuild true, with its build row id; first map only for the unlock events).
    static void JudgeForPelin(int id, bool isBuild);

    static void Describe(gh::TypeBuilder<GuidCtrl>& t);
};
