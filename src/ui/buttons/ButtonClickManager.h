#pragma once
// ButtonClickManager: after a click its button is off for timeResume seconds, then on again.

#include "engine/reflect/TypeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class ButtonClickManager : public gh::Component {
public:
    float timeResume = 3.0f;
    gh::Ref<gh::Button> btn;
    bool canClick = true;  // not read

    void Start() override;
    void CanClickOneTime();
    void EnableButtonClick();

    static void Describe(gh::TypeBuilder<ButtonClickManager>& t);
};
