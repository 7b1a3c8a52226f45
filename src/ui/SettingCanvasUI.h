#pragma once
// The settings screen: the current map's music and sound-effect switches, the version and user
// id, and the redeem-code field. While the screen exists its sound-effects switch decides
// whether the screens' short sounds play.

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

class SettingCanvasUI : public gh::Component {
public:
    // The screen once its canvas exists; none before, and none once it is destroyed.
    static inline SettingCanvasUI* Instance = nullptr;

    bool fxOn = true;  // the sound-effects switch as the screen holds it

    void Awake() override;
    void OnDestroy() override;

    static void Describe(gh::TypeBuilder<SettingCanvasUI>& t);
};
