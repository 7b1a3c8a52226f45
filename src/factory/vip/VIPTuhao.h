#pragma once
// VIPTuhao: the helicopter that brings the VIP offer. On ShowHelicopterAD it shows the helicopter
// and starts the flight animator's arrival ("ComeOn"); every tenth frame it watches for the
// landing state "降落", and 2 seconds after it first sees it the aircraft sets down ("Down"), the
// magic effect shows and the home screen gets the first offer's button. On HideHelicopterAD the
// aircraft lifts off ("Go"), 2 seconds later the flight leaves ("Go") and 10 seconds after that
// the helicopter is reset out of sight: hidden, parameters cleared, the flight animator back in
// its entry state, placed at copterPos / copterRot.
//
// Only the flight in progress can land: the watch runs while the helicopter is arriving. A
// ShowHelicopterAD that comes while it is still lifting off or leaving is kept and flies the
// helicopter in again as soon as it has gone; one while it is arriving or landed changes nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"

class VIPTuhao : public gh::Component {
public:
    static constexpr std::string_view kLandingState = "降落";
    static constexpr int kWatchEveryFrames = 10;
    static constexpr float kDownDelay = 2.0f;
    static constexpr float kGoAwayDelay = 2.0f;
    static constexpr float kDisappearDelay = 10.0f;

    enum class Phase { Away, Arriving, TouchingDown, Landed, LiftingOff, Leaving };

    gh::Ref<gh::SceneObject> Helicopter;
    gh::Ref<gh::SceneObject> FanEffect01;
    gh::Ref<gh::SceneObject> FanEffect02;
    gh::Ref<gh::SceneObject> MagicEffect;
    gh::Vec3 copterPos{0.0f, 30.0f, 120.0f};
    gh::Vec3 copterRot{0.0f, -90.0f, 20.0f};
    gh::Ref<gh::StateAnimator> copterAnimator;
    gh::Ref<gh::StateAnimator> feijiAnimator;
    bool isDown = false;

    // Bus handlers of ShowHelicopterAD and HideHelicopterAD.
    void ComeOn(const std::string& text);
    void FlyAway(const std::string& text);

    void ResetHolicopter();
    void Helicopter_ComeOn();
    void Helicopter_DownDelay();
    void Helicopter_GoAway();
    void Helicopter_GoAway_Delay();
    void Helicopter_Disapear();

    Phase phase() const { return phase_; }
    bool comeOnWaiting() const { return comeOnWaiting_; }

    void Start() override;
    void Update() override;

    static void Describe(gh::TypeBuilder<VIPTuhao>& t);

private:
    void SetFans(bool on);
    void SetShown(const gh::Ref<gh::SceneObject>& object, bool shown);
    void SetEffect(const gh::Ref<gh::SceneObject>& object, bool on);

    Phase phase_ = Phase::Away;
    bool comeOnWaiting_ = false;
};
