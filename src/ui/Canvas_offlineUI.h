#pragma once
// The offline-earnings screen. This first form fills its texts from the hub (the time away and the
// reward for it) when it is refreshed; its three ways of collecting come with the screen itself.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/BigInt.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Text.h"

class Canvas_offlineUI : public gh::Component {
public:
    // The screen once its canvas exists; none before and once it is destroyed.
    static inline Canvas_offlineUI* Instance = nullptr;

    gh::Ref<gh::Text> txtDes;     // the time away
    gh::Ref<gh::Text> txtReward;  // "+" and the reward's short money text
    gh::Ref<gh::Text> txtPrice;   // diamonds for the triple reward
    gh::BigInt reward;            // the reward for the time away
    std::string desText;

    void Awake() override;
    void OnDestroy() override;

    void UpdateUI();

    static void Describe(gh::TypeBuilder<Canvas_offlineUI>& t);
};
