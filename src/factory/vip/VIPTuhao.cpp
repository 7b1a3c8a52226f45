/*
 * Runs a helicopter visit as a state machine in phase_, driven by two bus messages, a polled
 * animator state and delayed calls. The phases go Away, Arriving, TouchingDown, Landed,
 * LiftingOff, Leaving and back to Away. Update spots the landing, Helicopter_DownDelay completes
 * it and brings up the offer button, and the departure steps end in a full reset. A request to
 * come during departure waits in comeOnWaiting_ until that reset. Animator flags, effects and
 * phase_ change together, so a new step has to keep them in line.
 */
#include "src/factory/vip/VIPTuhao.h"

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/world/ParticleSystem.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"

namespace {

// The first offer's button on the home screen.
void ShowFirstOfferButton() {
    // The landing is already complete when this runs, so having no game state costs only the
    // button.
    if (GlobalData* hub = GlobalData::Instance)
        hub->ShowADByHelicopter();
    else
        gh::Log::Warning("VIPTuhao: landed with no game state in the scene; no offer button");
}

}  // namespace

void VIPTuhao::Start() {
    SetEffect(MagicEffect, false);
    if (gh::SceneObject* heli = Helicopter.Get()) {
        copterAnimator = heli->GetComponent<gh::StateAnimator>();
        if (gh::Transform* fj = heli->transform()->Find("fj"))
            feijiAnimator = fj->gameObject()->GetComponent<gh::StateAnimator>();
    }
    if (!copterAnimator) gh::Log::Warning("VIPTuhao: the helicopter has no flight animator");
    if (!feijiAnimator) gh::Log::Warning("VIPTuhao: the helicopter has no aircraft animator on \"fj\"");
    // Comes after the animator lookup, because the reset writes their flags, and before the
    // subscriptions, so the first message finds the phase at Away.
    ResetHolicopter();

    Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
    bus.RegisterEvent_M(gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::ShowHelicopterAD),
                        {this, &VIPTuhao::ComeOn}, Oxbow::DelegeteType::SINGULAR);
    bus.RegisterEvent_M(gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::HideHelicopterAD),
                        {this, &VIPTuhao::FlyAway}, Oxbow::DelegeteType::SINGULAR);
}

void VIPTuhao::SetShown(const gh::Ref<gh::SceneObject>& object, bool shown) {
    if (gh::SceneObject* o = object.Get()) o->SetActive(shown);
}

// An effect object is shown with its particles running, and hidden with them stopped.
void VIPTuhao::SetEffect(const gh::Ref<gh::SceneObject>& object, bool on) {
    gh::SceneObject* o = object.Get();
    if (!o) return;
    o->SetActive(on);
    if (auto* particles = o->GetComponent<gh::ParticleSystem>()) {
        if (on)
            particles->Play();
        else
            particles->Stop();
    }
}

void VIPTuhao::SetFans(bool on) {
    SetEffect(FanEffect01, on);
    SetEffect(FanEffect02, on);
}

void VIPTuhao::ResetHolicopter() {
    isDown = false;
    phase_ = Phase::Away;
    SetShown(Helicopter, false);
    SetFans(false);
    if (gh::StateAnimator* flight = copterAnimator.Get()) {
        // Both flags are cleared before ResetState, so the flight animator does not start over
        // with a request left from the last visit.
        flight->SetBool("ComeOn", false);
        flight->SetBool("Go", false);
        flight->ResetState();
    }
    if (gh::StateAnimator* aircraft = feijiAnimator.Get()) {
        aircraft->SetBool("Go", false);
        aircraft->SetBool("Down", false);
    }
    if (gh::SceneObject* heli = Helicopter.Get()) {
        // Returns the helicopter to its configured starting pose, undoing wherever the last flight
        // left it.
        heli->transform()->localPosition = copterPos;
        heli->transform()->localRotation = gh::Quat::Euler(copterRot);
    }
}

void VIPTuhao::ComeOn(const std::string&) {
    switch (phase_) {
        case Phase::Away:
            Helicopter_ComeOn();
            break;
        case Phase::LiftingOff:
        case Phase::Leaving:
            gh::Log::Info("VIPTuhao: the helicopter is still leaving; it comes again once it has gone");
            // A flag, not a counter: several requests during one departure lead to a single
            // further visit.
            comeOnWaiting_ = true;
            break;
        default:
            break;  // already coming or there
    }
}

void VIPTuhao::FlyAway(const std::string&) {
    // Leaving is possible only once the landing has been detected. A request while Arriving is
    // dropped, not saved for later.
    if (phase_ != Phase::TouchingDown && phase_ != Phase::Landed) return;
    Helicopter_GoAway();
}

void VIPTuhao::Helicopter_ComeOn() {
    SetShown(Helicopter, true);
    if (gh::StateAnimator* flight = copterAnimator.Get()) flight->SetBool("ComeOn", true);
    SetFans(true);
    // Clearing isDown and entering Arriving together re-arm the watch in Update.
    isDown = false;
    phase_ = Phase::Arriving;
}

void VIPTuhao::Update() {
    if (isDown || phase_ != Phase::Arriving) return;
    // The animator is polled only on frames divisible by kWatchEveryFrames, so with an interval of
    // N the landing is noticed up to N - 1 frames late. The constant must not be zero.
    if (gh::Time::frameCount() % kWatchEveryFrames != 0) return;
    gh::StateAnimator* flight = copterAnimator.Get();
    if (!flight || flight->CurrentStateName() != kLandingState) return;
    // Set along with the phase before the Invoke, so later frames return at the first test and the
    // touchdown is scheduled once per visit.
    isDown = true;
    phase_ = Phase::TouchingDown;
    Invoke("Helicopter_DownDelay", kDownDelay);
}

void VIPTuhao::Helicopter_DownDelay() {
    // The delayed call counts only if the visit is still touching down; a departure begun
    // meanwhile has moved the phase on.
    if (phase_ != Phase::TouchingDown) return;
    if (gh::StateAnimator* flight = copterAnimator.Get()) flight->SetBool("ComeOn", false);
    if (gh::StateAnimator* aircraft = feijiAnimator.Get()) aircraft->SetBool("Down", true);
    SetEffect(MagicEffect, true);
    SetFans(false);
    phase_ = Phase::Landed;
    ShowFirstOfferButton();
}

void VIPTuhao::Helicopter_GoAway() {
    // FlyAway may come during TouchingDown, while the landing call is still pending. Cancelling it
    // keeps the magic effect and the offer button from appearing during lift-off.
    CancelInvoke("Helicopter_DownDelay");
    if (gh::StateAnimator* aircraft = feijiAnimator.Get()) aircraft->SetBool("Go", true);
    phase_ = Phase::LiftingOff;
    Invoke("Helicopter_GoAway_Delay", kGoAwayDelay);
}

void VIPTuhao::Helicopter_GoAway_Delay() {
    if (gh::StateAnimator* aircraft = feijiAnimator.Get()) aircraft->SetBool("Down", false);
    SetEffect(MagicEffect, false);
    // The aircraft animator got its Go in Helicopter_GoAway; the flight animator gets its own only
    // after kGoAwayDelay, so the two start one after the other.
    if (gh::StateAnimator* flight = copterAnimator.Get()) flight->SetBool("Go", true);
    SetFans(true);
    phase_ = Phase::Leaving;
    Invoke("Helicopter_Disapear", kDisappearDelay);
}

void VIPTuhao::Helicopter_Disapear() {
    // The reset must come first: it hides the helicopter and clears ComeOn, which would undo a
    // visit started before it.
    ResetHolicopter();
    if (comeOnWaiting_) {
        comeOnWaiting_ = false;
        Helicopter_ComeOn();
    }
}

// The names given to Invoke and CancelInvoke are spelled as they are here, "Helicopter_Disapear"
// included, so a rename has to change both places.
void VIPTuhao::Describe(gh::TypeBuilder<VIPTuhao>& t) {
    t.Base<gh::Component>()
        .Field("Helicopter", &VIPTuhao::Helicopter)
        .Field("FanEffect01", &VIPTuhao::FanEffect01)
        .Field("FanEffect02", &VIPTuhao::FanEffect02)
        .Field("MagicEffect", &VIPTuhao::MagicEffect)
        .Field("copterPos", &VIPTuhao::copterPos)
        .Field("copterRot", &VIPTuhao::copterRot)
        .Method("ComeOn", &VIPTuhao::ComeOn)
        .Method("FlyAway", &VIPTuhao::FlyAway)
        .Method("ResetHolicopter", &VIPTuhao::ResetHolicopter)
        .Method("Helicopter_ComeOn", &VIPTuhao::Helicopter_ComeOn)
        .Method("Helicopter_DownDelay", &VIPTuhao::Helicopter_DownDelay)
        .Method("Helicopter_GoAway", &VIPTuhao::Helicopter_GoAway)
        .Method("Helicopter_GoAway_Delay", &VIPTuhao::Helicopter_GoAway_Delay)
        .Method("Helicopter_Disapear", &VIPTuhao::Helicopter_Disapear);
}
