#pragma once
// The floating money text over a sale or a paying point. While its target is on screen it drifts
// up towards 80 screen units above it and, after half a second, fades out; it completes when its
// alpha drops below 0.1, and at the latest 3 seconds after it started. Off screen it neither
// drifts nor fades. A completed text gets its starting drift, colour and timers back.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Text.h"
#include "src/agents/AgentWorld.h"
#include "src/factory/effects/UIEffectBase.h"

class UIEffectMoneyText : public UIEffectBase, public AgentMoneyText {
public:
    static constexpr float kFadeDelay = 0.5f;          // seconds on screen before it fades
    static constexpr float kAlphaDone = 0.1f;          // below this alpha it is done
    static inline const gh::Vec2 kDrift{0.0f, 80.0f};  // where the drift heads

    gh::Ref<gh::Text> moneyText;
    bool isAnimating = false;
    gh::Vec2 offSet{0.0f, 0.0f};
    gh::Vec2 offSetOrigin{0.0f, 0.0f};
    float delayTime = 0.0f;
    gh::Color colorOrigin = gh::Color::white();
    gh::Color fadeOutColor = gh::Color::clear();
    float forceRemoveTime = 3.0f;
    float addForceRemoveTime = 0.0f;

    void StartMoneyText(const std::string& money) override;

    void Awake() override;
    void LateUpdate() override;

    static void Describe(gh::TypeBuilder<UIEffectMoneyText>& t);

private:
    void AnimateMoneyText();
    void OnComplete();
};
