#pragma once
// Canvas_ADUi: the double-income screen. Each rewarded video adds DoubleADTimeAdd seconds to the
// map's bank of double-income time (up to DoubleADTimeMax) and switches double income on; three
// dots count the videos and every third one also pays ad3timeAddDiaNum diamonds, after which
// the dots clear three seconds later (the video button rests until they have).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/ads/RewardAdK.h"

class Canvas_ADUi : public gh::Component, public EnableDisableK, public RewardAdK {
public:
    static constexpr RewardAdPlace kAdPlace{"boost_x2reward", 4, 3};
    static constexpr float kHideDotsDelay = 3.0f;

    static inline Canvas_ADUi* Instance = nullptr;

    gh::Ref<gh::Button> btnAD, btnClose;
    gh::Ref<gh::Text> txtTimeSlider;
    gh::Ref<gh::Slider> slider;
    std::vector<gh::Ref<gh::SceneObject>> dotsList;  // the three dots, in order
    std::int32_t allSecTime = 0;  // the bank after the last video
    std::int32_t num = -1;        // the last lit dot; -1 none

    Canvas_ADUi() : RewardAdK(kAdPlace) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetRightTimeFormat();
    void HideDots();
    void Btn_WatchAD_Click();
    void Btn_Close_Click();
    void CheckADCanWatch();
    void CheckADBtnCanClickForFree();

    void WatchSuccess(int plf) override;
    void WatchFailed(int opt, int errorCode, int plf) override;
    void EnableK() override;
    void DisableK() override {}

    // The dots clear soon; the video button rests until then.
    bool hideDotsPending() const { return hideDotsPending_; }

    static void Describe(gh::TypeBuilder<Canvas_ADUi>& t);

private:
    void Grant();

    bool hideDotsPending_ = false;
    float hideDotsAt_ = 0.0f;
};
