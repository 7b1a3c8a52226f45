/*
 * Point actions hook themselves up in Start and then turn an agent's arrival or departure into
 * effects, bus messages or a tutorial step. The progress action also carries state between visits:
 * bus messages and a delayed routine go through UpdateTime to ApplyTime, which stores the time and
 * the immediate flag that the next reach reads to choose between a ring and an instant effect.
 * Spawned effects are kept as refs, and their components are looked up and checked for null before
 * they are started. The angry effect is driven by the target's AngryAction instead of reach or
 * leave.
 */
#include "src/agents/actions/EffectActions.h"

#include <cmath>

#include "engine/core/Log.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/links/LinkGroupSelector.h"
#include "src/agents/routes/TargetBase.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"

// The pointer argument is not read; its type alone selects this overload. The table is static
// because the returned span points at it after the call ends.
std::span<const gh::EnumEntry<TriggerTimeEnum>> DescribeEnum(TriggerTimeEnum*) {
    static constexpr gh::EnumEntry<TriggerTimeEnum> entries[] = {
        GH_ENUM_ENTRY(TriggerTimeEnum, None),
        GH_ENUM_ENTRY(TriggerTimeEnum, Reach),
        GH_ENUM_ENTRY(TriggerTimeEnum, Leave),
    };
    return entries;
}

namespace {

// Joins the enum entry's name and the suffix, so UpdateProgressTime with "3" gives
// "UpdateProgressTime3".
std::string Key(TypeOfMessage m, const std::string& suffix) {
    return std::string(gh::EnumInfo<TypeOfMessage>::Name(m)) + suffix;
}

}  // namespace

// ---------------------------------------------------------------- ActionEffectProgress

void ActionEffectProgress::FindSelector() {
    // Runs from Start and again at each enable with a positive ID, so selector and hasSelector are
    // refreshed together.
    selector = gh::Ref<LinkGroupSelector>(GetComponent<LinkGroupSelector>());
    hasSelector = selector.Get() != nullptr;
}

void ActionEffectProgress::Start() {
    Init();
    HookActions(true, false);
    FindSelector();
    // An ID below 1 gets no bus handlers, but the reach hook is already in place, so the point
    // still shows its effect.
    if (ID < 1) return;
    auto& bus = Oxbow::OxMessageT::Instance();
    const auto handler = Oxbow::OxMessageT::MessageDelegate(this, &ActionEffectProgress::UpdateTime);
    const std::string id = std::to_string(ID);
    bus.RegisterEvent_M(Key(TypeOfMessage::UpdateProgressTime, id), handler, Oxbow::DelegeteType::SINGULAR);
    bus.RegisterEvent_M(Key(TypeOfMessage::DoseProgressImmediately, id), handler, Oxbow::DelegeteType::SINGULAR);
    // IDs 1 to 9 also listen under the shared suffix "11": ID 4 answers to both
    // UpdateProgressTime4 and UpdateProgressTime11, while ID 12 answers to its own key alone.
    if (ID <= 9) {
        bus.RegisterEvent_M(Key(TypeOfMessage::UpdateProgressTime, "11"), handler, Oxbow::DelegeteType::SINGULAR);
        bus.RegisterEvent_M(Key(TypeOfMessage::DoseProgressImmediately, "11"), handler, Oxbow::DelegeteType::SINGULAR);
    }
    bus.RegisterEvent_M(Key(TypeOfMessage::LvelUpProgressTimeByTap, id),
                        Oxbow::OxMessageT::MessageDelegate(this, &ActionEffectProgress::UpdateTimeByTap),
                        Oxbow::DelegeteType::SINGULAR);
}

// Each enable corrects the fire on a ring that is still ours at once and re-reads the time later,
// after delaySeconds. IDs of 0 or less are left out, matching the test in Start.
void ActionEffectProgress::OnEnable() {
    if (ID <= 0) return;
    FindSelector();
    UpdateFire();
    StartRoutine(UpdateTimeLater());
}

gh::Routine ActionEffectProgress::UpdateTimeLater() {
    co_await gh::Wait::Seconds(delaySeconds);
    UpdateTime();
}

// Spreads one time to the places that use it: ProgressTime for the next reach, the ring now
// running, and the selector's delay. The immediate flag is re-read on the way and falls back to
// false when there is no GlobalData.
void ActionEffectProgress::ApplyTime(float t) {
    ProgressTime = t;
    if (AgentProgressRing* ring = OwnRing()) ring->UpdateFillTime(t);
    if (LinkGroupSelector* s = selector.Get()) s->UpdateDelayTime(t);
    GlobalData* hub = GlobalData::Instance;
    isImmediately = hub && hub->DoesProgressImmediately(ID);
}

void ActionEffectProgress::UpdateTime(const std::string& /*text*/) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return;
    // While guiding, IDs 1 and 301 get a fixed time of 1; other IDs, and these two outside
    // guiding, use the stored time for their ID.
    const float t = hub->IsGuiding() && (ID == 1 || ID == 301) ? 1.0f : hub->GetProgressTime(ID);
    ApplyTime(t);
    UpdateFire();
}

// TapDown applies the top level's time for as long as the tap is held, and TapUp puts the current
// time back through UpdateTime. Other text changes no time and just rechecks the fire.
void ActionEffectProgress::UpdateTimeByTap(const std::string& text) {
    if (text == "TapUp") {
        UpdateTime();
    } else if (text == "TapDown") {
        ApplyTime(GetTopLevelTime());
    }
    UpdateFire();
}

float ActionEffectProgress::GetTopLevelTime() {
    GlobalData* hub = GlobalData::Instance;
    // Without GlobalData the point's own ProgressTime stands in, so TapDown then leaves the time
    // as it was.
    return hub ? hub->GetMaxLevelProgressTime(ID) : ProgressTime;
}

AgentProgressRing* ActionEffectProgress::OwnRing() const {
    gh::SceneObject* o = effectCircleProgress.Get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    AgentProgressRing* ring = o->GetComponent<AgentProgressRing>();
    // A pooled object can be alive and active yet started again for another point, so the run
    // number saved in ReachAction must match as well.
    return ring && ring->AgentProgressRun() == ringRun_ ? ring : nullptr;
}

void ActionEffectProgress::UpdateFire() {
    AgentProgressRing* ring = OwnRing();
    if (!ring) return;
    // Fire marks a ring that already runs at the top level's time. The tolerance absorbs float
    // error: with a top time of 2, a fill time of 2.005 shows the fire and 2.02 hides it.
    if (std::fabs(ring->AgentFillTime() - GetTopLevelTime()) < 0.01f)
        ring->ShowFire();
    else
        ring->HideFire();
}

void ActionEffectProgress::ReachAction(OxAILerp* ai) {
    AgentEffects* effects = AgentWorld::Effects();
    // A missing manager is logged once per component and does not end the call: the ring path then
    // stores a null effect, and the instant path still clears the selector's delay.
    if (!effects) {
        if (!noEffectsLogged_) {
            noEffectsLogged_ = true;
            gh::Log::Warning("ActionEffectProgress at " + gameObject()->name + ": no effects manager in the scene");
        }
    }
    if (!isImmediately) {
        gh::SceneObject* o = effects ? effects->ShowWorldUIEffect(Root.Get(), EffectEnum::CircleProgress) : nullptr;
        effectCircleProgress = gh::Ref<gh::SceneObject>(o);
        if (AgentProgressRing* ring = AgentWorld::Find<AgentProgressRing>(o)) {
            ring->StartProgress(ProgressTime);
            // Taken after StartProgress so that it names the run just started. It must be set
            // before UpdateFire below, because OwnRing rejects a ring whose run number differs.
            ringRun_ = ring->AgentProgressRun();
        }
        UpdateFire();
        return;
    }
    // The instant effect is shown on the agent's transform, whereas the ring is shown at the
    // point's Root, so this path needs an agent too.
    gh::SceneObject* o = effects && ai ? effects->ShowWorldParticalEffect(ai->transform(), EffectEnum::InstanceProgress, false)
                                       : nullptr;
    effectInstanceProgress = gh::Ref<gh::SceneObject>(o);
    if (AgentWorldEffect* e = AgentWorld::Find<AgentWorldEffect>(o))
        e->StartEffect(InstanceOffset.x, InstanceOffset.y, InstanceOffset.z, scale);
    if (AgentInstanceProgress* p = AgentWorld::Find<AgentInstanceProgress>(o)) p->StartTween();
    // Immediate progress leaves nothing to wait for, so the selector's delay is cleared even when
    // no effect could be shown.
    if (LinkGroupSelector* s = selector.Get()) s->DelayTime = 0.0f;
}

void ActionEffectProgress::Describe(gh::TypeBuilder<ActionEffectProgress>& t) {
    // The effect refs, the selector, the flags and delaySeconds are not listed, as they are found
    // or set while running or keep their defaults.
    t.Base<ActionBase>()
        .Field("ID", &ActionEffectProgress::ID)
        .Field("ProgressTime", &ActionEffectProgress::ProgressTime)
        .Field("InstanceOffset", &ActionEffectProgress::InstanceOffset)
        .Field("scale", &ActionEffectProgress::scale);
}

// ---------------------------------------------------------------- angry, money

void ActionEffectAngry::Start() {
    Init();
    target = gh::Ref<TargetBase>(GetComponent<TargetBase>());
    // Subscribes to the target on the same object. HookActions is not called, since this action
    // does nothing on reach or leave.
    if (TargetBase* t = target.Get()) t->AngryAction.Add(AgentCallbacks::Handler(this, &ActionEffectAngry::Angry));
}

void ActionEffectAngry::Angry(OxAILerp* ai) {
    AgentEffects* effects = AgentWorld::Effects();
    if (!effects || !ai) return;
    // The effect goes on the angry agent, not on the point, and StartEffect then shifts it by
    // offset at scale 1.
    gh::SceneObject* o = effects->ShowWorldParticalEffect(ai->transform(), AngryType, true);
    effectAngry = gh::Ref<gh::SceneObject>(o);
    if (AgentWorldEffect* e = AgentWorld::Find<AgentWorldEffect>(o)) e->StartEffect(offset.x, offset.y, offset.z, 1.0f);
}

void ActionEffectAngry::Describe(gh::TypeBuilder<ActionEffectAngry>& t) {
    t.Base<ActionBase>().Field("AngryType", &ActionEffectAngry::AngryType).Field("offset", &ActionEffectAngry::offset);
}

void ActionEffectMoneyBlast::Start() {
    Init();
    // Turns one choice into two hook flags: Reach gives true and false, Leave gives false and
    // true, and None gives false twice, which leaves the action idle.
    HookActions(TriggerTime == TriggerTimeEnum::Reach, TriggerTime == TriggerTimeEnum::Leave);
}

void ActionEffectMoneyBlast::ShowMoneyBlast() {
    AgentEffects* effects = AgentWorld::Effects();
    if (!effects) return;
    gh::SceneObject* o = effects->ShowWorldParticalEffect(Root.Get(), EffectEnum::MoneyBlast, false);
    effectMoneyBlast = gh::Ref<gh::SceneObject>(o);
    if (AgentWorldEffect* e = AgentWorld::Find<AgentWorldEffect>(o)) e->StartEffect(0.0f, 0.0f, 0.0f, 0.0f);
}

void ActionEffectMoneyBlast::Describe(gh::TypeBuilder<ActionEffectMoneyBlast>& t) {
    t.Base<ActionBase>().Field("TriggerTime", &ActionEffectMoneyBlast::TriggerTime);
}

void ActionEffectMoneyText::Start() {
    Init();
    HookActions(TriggerTime == TriggerTimeEnum::Reach, TriggerTime == TriggerTimeEnum::Leave);
}

void ActionEffectMoneyText::ShowMoneyText(const std::string& money) {
    AgentEffects* effects = AgentWorld::Effects();
    if (!effects) return;
    gh::SceneObject* o = effects->ShowWorldUIEffect(Root.Get(), EffectEnum::MoneyText);
    effectMoneyText = gh::Ref<gh::SceneObject>(o);
    // The amount is plain text and is not parsed; "100" is shown as "+100".
    if (AgentMoneyText* m = AgentWorld::Find<AgentMoneyText>(o)) m->StartMoneyText("+" + money);
}

void ActionEffectMoneyText::Describe(gh::TypeBuilder<ActionEffectMoneyText>& t) {
    t.Base<ActionBase>()
        .Field("TriggerTime", &ActionEffectMoneyText::TriggerTime)
        .Field("MoneyString", &ActionEffectMoneyText::MoneyString);
}

// ---------------------------------------------------------------- message, NPC effect, guide

void ActionMessage::Start() {
    Init();
    // The flags are handed over once, here. The two handlers below send without testing them
    // again, so changing a flag after Start does not switch a message on or off.
    HookActions(ReachTriger, LeaveTrigger);
}
void ActionMessage::ReachAction(OxAILerp*) { Oxbow::OxMessageT::Instance().SendMessage(ReachMessage, ReachContent); }
void ActionMessage::LeaveAction(OxAILerp*) { Oxbow::OxMessageT::Instance().SendMessage(LeaveMessage, LeaveContent); }
void ActionMessage::Describe(gh::TypeBuilder<ActionMessage>& t) {
    t.Base<ActionBase>()
        .Field("ReachTriger", &ActionMessage::ReachTriger)
        .Field("ReachMessage", &ActionMessage::ReachMessage)
        .Field("ReachContent", &ActionMessage::ReachContent)
        .Field("LeaveTrigger", &ActionMessage::LeaveTrigger)
        .Field("LeaveMessage", &ActionMessage::LeaveMessage)
        .Field("LeaveContent", &ActionMessage::LeaveContent);
}

void ActionNPCEffect::Start() {
    Init();
    HookActions(true, true);
}
void ActionNPCEffect::LeaveAction(OxAILerp*) {
    // The station is looked up at each leave, so it may appear after Start. The warning is given
    // once per component, however many agents pass.
    if (AgentStation* s = machineBase_()) {
        s->NPCEffectController();
    } else if (!missingLogged_) {
        missingLogged_ = true;
        gh::Log::Warning("ActionNPCEffect at " + gameObject()->name + ": no station on its machine object");
    }
}
void ActionNPCEffect::Describe(gh::TypeBuilder<ActionNPCEffect>& t) {
    t.Base<ActionBase>().Field("NPCEffect_", &ActionNPCEffect::NPCEffect_);
}

void ActionGuidStep::Start() {
    Init();
    HookActions(ReachTrigger, LeaveTrigger);
}
void ActionGuidStep::Step(OxAILerp* ai) {
    AgentGuide* guide = AgentWorld::Guide();
    // Steps count only while the guide is running; outside it the agent passes with no effect.
    if (!guide || !guide->AgentIsGuiding() || !ai) return;
    // The agent's transform goes along with the step, which is why a null agent is turned away
    // above.
    guide->SetGuidStepDes(GuidStep, ai->transform());
}
void ActionGuidStep::Describe(gh::TypeBuilder<ActionGuidStep>& t) {
    t.Base<ActionBase>()
        .Field("GuidStep", &ActionGuidStep::GuidStep)
        .Field("ReachTrigger", &ActionGuidStep::ReachTrigger)
        .Field("LeaveTrigger", &ActionGuidStep::LeaveTrigger);
}
