#pragma once
// Shows an effect object for EffectTime seconds whenever a balloon is tapped (ClickBalloon). Each
// tap schedules its own hiding, so a second tap while it shows keeps it until EffectTime after
// the first.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

class BalloonEffect : public gh::Component {
public:
    gh::Ref<gh::SceneObject> Effect;
    float EffectTime = 1.0f;

    void ShowEffect(const std::string& text);
    void HideEffect();

    void Start() override;

    static void Describe(gh::TypeBuilder<BalloonEffect>& t);
};
