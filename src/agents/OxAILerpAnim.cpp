// The animation half of the agent: people states through the display, a car's clip.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/sched/Routine.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/anim/PlayerCtrl.h"

// Needs hasAnimator from Awake and builds the display objects only once, so a repeated call keeps
// the existing ones.
void OxAILerp::InitAnimation() {
    if (!hasAnimator || playerState) return;
    playerState = std::make_shared<PlayerState>(animator.Get());
    animDisplayManager = std::make_shared<AnimDisplayManager>();
    static constexpr AnimationEnum order[] = {
        AnimationEnum::caozuo, AnimationEnum::daiji_01, AnimationEnum::daiji_02,
        AnimationEnum::zou,    AnimationEnum::zuodaiji, AnimationEnum::PAO_01,
        AnimationEnum::daiji_03, AnimationEnum::daiji_04, AnimationEnum::daiji_05,
    };
    // Each state is registered under the text of its enumerator, so renaming an enumerator also
    // changes the name used. A value missing from the list above is not registered here.
    for (AnimationEnum v : order)
        animDisplayManager->RegisterAnimatorM(v, std::string(gh::EnumInfo<AnimationEnum>::Name(v)));
}

PlayerCtrl* OxAILerp::PlayerController() {
    // The lookup is repeated only while no live controller is cached.
    if (PlayerCtrl* c = playerCtrl.Get()) return c;
    playerCtrl = gh::Ref<PlayerCtrl>(GetComponent<PlayerCtrl>());
    return playerCtrl.Get();
}

void OxAILerp::PlayAnimation(AnimationEnum value) {
    if (!hasAnimator) return;
    // Other kinds of agent return without a warning; for the kinds listed, a missing PlayerCtrl is
    // logged once per agent.
    switch (AIEnum) {
        case ::AIEnum::Passenger:
        case ::AIEnum::Car:
        case ::AIEnum::LSG:
        case ::AIEnum::Passenger2:
        case ::AIEnum::indiarw: break;
        default: return;
    }
    PlayerCtrl* ctrl = PlayerController();
    if (!ctrl) {
        if (!noPlayerCtrlLogged_) {
            noPlayerCtrlLogged_ = true;
            gh::Log::Warning("OxAILerp '" + name() + "': an animated agent without PlayerCtrl plays nothing");
        }
        return;
    }
    gh::StateAnimator* a = animator.Get();
    if (!a) return;
    // Before Start has run InitAnimation there is no player state, so no state is played and only
    // the speed below is set.
    if (playerState && animDisplayManager) playerState->PlayAnimationM(animDisplayManager->GetAppointAnimFileM(value));
    // Resetting to 1 keeps the walking speed from carrying over into idle and work states.
    a->speed = value == AnimationEnum::zou ? ctrl->ZouSpeed : 1.0f;
}

void OxAILerp::PlayAnimationDaiji() {
    static constexpr AnimationEnum idles[] = {AnimationEnum::daiji_01, AnimationEnum::daiji_02,
                                              AnimationEnum::daiji_03, AnimationEnum::daiji_04,
                                              AnimationEnum::daiji_05};
    // The bound 5 is the length of the list and has to change with it.
    PlayAnimation(idles[gh::Random::Range(0, 5)]);
}

void OxAILerp::PlayAnimatorByTrigger(const std::string& trigger) {
    if (gh::StateAnimator* a = animator.Get()) a->SetTrigger(trigger);
}

void OxAILerp::PlayCarAnimation() {
    if (AIEnum != ::AIEnum::Car) return;
    gh::ClipPlayer* clip = CarAnimaion.Get();
    if (!clip) {
        if (!noCarClipLogged_) {
            noCarClipLogged_ = true;
            gh::Log::Warning("OxAILerp '" + name() + "': a car without a clip player on its first child");
        }
        return;
    }
    // Sets normal speed again, since StopCarAnimation may have left the clip at 4.
    clip->SetSpeed(clip->defaultClipName(), 1.0f);
    clip->Play();
}

void OxAILerp::StopCarAnimation() {
    if (AIEnum != ::AIEnum::Car) return;
    gh::ClipPlayer* clip = CarAnimaion.Get();
    if (!clip) {
        if (!noCarClipLogged_) {
            noCarClipLogged_ = true;
            gh::Log::Warning("OxAILerp '" + name() + "': a car without a clip player on its first child");
        }
        return;
    }
    // The clip runs out at four times its speed before it stops: the default wait of 0.2 s plays
    // 0.8 s of it.
    clip->SetSpeed(clip->defaultClipName(), 4.0f);
    StartRoutine(StopCarAfterWait());
}

gh::Routine OxAILerp::StopCarAfterWait() {
    co_await gh::Wait::Seconds(waitFor1Second);
    // Fetched again after the wait because the clip player may have gone in the meantime. The
    // speed returns to normal before the stop.
    if (gh::ClipPlayer* clip = CarAnimaion.Get()) {
        clip->SetSpeed(clip->defaultClipName(), 1.0f);
        clip->Stop();
    }
}
