/*
 * Plays the animations that go with reaching and leaving target points: the agent's own clips, and
 * room clips, doors, a pole or a material swap. Each Start here calls Init and then HookActions,
 * whose two flags decide which callbacks can fire. From then on the link's callbacks drive
 * ReachAction and LeaveAction. A missing room clip or pole is logged once per action and skipped,
 * so the agent's own animation still changes.
 */
#include "src/agents/actions/AnimationActions.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/agents/OxAILerp.h"

namespace {

// The configured component, or nullptr with one log line for this action.
template <class I>
I* Configured(const gh::Ref<I>& ref, bool& logged, const gh::Component& action, const char* what) {
    I* i = ref.Get();
    if (!i && !logged) {
        logged = true;
        gh::Log::Warning(std::string(what) + " at " + action.gameObject()->name + ": no room clip set");
    }
    return i;
}

// Accepts a null agent and does nothing, so the actions needn't check for one.
void Play(OxAILerp* ai, AnimationEnum clip) {
    if (ai) ai->PlayAnimation(clip);
}

}  // namespace

void ActionAnimFitnessroom::Start() {
    Init();
    HookActions(true, true);
}
void ActionAnimFitnessroom::ReachAction(OxAILerp* ai) {
    // Reaching starts the room clip and leaving continues it, so the two calls work as a pair on
    // the same AnimBaseF.
    if (AgentRoomAnim* r = Configured(AnimBaseF, missingLogged_, *this, "ActionAnimFitnessroom")) r->Play();
    Play(ai, AnimationEnum::daiji_02);
}
void ActionAnimFitnessroom::LeaveAction(OxAILerp* ai) {
    Play(ai, AnimationEnum::zou);
    if (AgentRoomAnim* r = Configured(AnimBaseF, missingLogged_, *this, "ActionAnimFitnessroom")) r->Continue();
}
void ActionAnimFitnessroom::Describe(gh::TypeBuilder<ActionAnimFitnessroom>& t) {
    t.Base<ActionBase>().Field("AnimBaseF", &ActionAnimFitnessroom::AnimBaseF);
}

// The three lounge actions touch only the agent: a waiting clip on reach, which differs for the
// first, and the walking clip on leave.
void ActionAnimLoungeFirst::ReachAction(OxAILerp* ai) { Play(ai, AnimationEnum::zuodaiji); }
void ActionAnimLoungeFirst::LeaveAction(OxAILerp* ai) { Play(ai, AnimationEnum::zou); }
void ActionAnimLoungeSecond::ReachAction(OxAILerp* ai) { Play(ai, AnimationEnum::daiji_01); }
void ActionAnimLoungeSecond::LeaveAction(OxAILerp* ai) { Play(ai, AnimationEnum::zou); }
void ActionAnimLoungeThird::ReachAction(OxAILerp* ai) { Play(ai, AnimationEnum::daiji_01); }
void ActionAnimLoungeThird::LeaveAction(OxAILerp* ai) { Play(ai, AnimationEnum::zou); }

void ActionAnimWardrobe::Start() {
    Init();
    HookActions(true, true);
}
void ActionAnimWardrobe::ReachAction(OxAILerp* ai) { Play(ai, AnimationEnum::daiji_01); }
// The room clip moves when the agent leaves, not when it arrives. isOpen chooses how: true
// continues the clip, false plays it.
void ActionAnimWardrobe::LeaveAction(OxAILerp* ai) {
    if (AgentRoomAnim* r = Configured(AnimBase, missingLogged_, *this, "ActionAnimWardrobe")) {
        if (isOpen)
            r->Continue();
        else
            r->Play();
    }
    Play(ai, AnimationEnum::zou);
}
void ActionAnimWardrobe::Describe(gh::TypeBuilder<ActionAnimWardrobe>& t) {
    t.Base<ActionBase>().Field("AnimBase", &ActionAnimWardrobe::AnimBase).Field("isOpen", &ActionAnimWardrobe::isOpen);
}

void ActionWardrobeDoor::Start() {
    Init();
    // Only the reach is hooked, so leaving this point does nothing to the door.
    HookActions(true, false);
}
void ActionWardrobeDoor::ReachAction(OxAILerp*) {
    if (AgentRoomAnim* r = Configured(roomAnimDoor, missingLogged_, *this, "ActionWardrobeDoor")) r->Play();
}
void ActionWardrobeDoor::Describe(gh::TypeBuilder<ActionWardrobeDoor>& t) {
    t.Base<ActionBase>().Field("roomAnimDoor", &ActionWardrobeDoor::roomAnimDoor);
}

void ActionSecondaryEntrance::Start() {
    Init();
    HookActions(true, true);
}
void ActionSecondaryEntrance::ReachAction(OxAILerp* ai) {
    Play(ai, AnimationEnum::daiji_02);
    // The door is played on reach only; leaving just sets the agent walking again.
    if (AgentRoomAnim* r = Configured(roomAnimDoor, missingLogged_, *this, "ActionSecondaryEntrance")) r->Play();
}
void ActionSecondaryEntrance::LeaveAction(OxAILerp* ai) { Play(ai, AnimationEnum::zou); }
void ActionSecondaryEntrance::Describe(gh::TypeBuilder<ActionSecondaryEntrance>& t) {
    t.Base<ActionBase>().Field("roomAnimDoor", &ActionSecondaryEntrance::roomAnimDoor);
}

void ActionPole::Start() {
    Init();
    HookActions(true, true);
}
// The pole opens as the agent leaves, and the agent's own animation is not touched.
void ActionPole::LeaveAction(OxAILerp*) {
    if (AgentPole* p = PoleRotate.Get()) {
        p->Open();
    } else if (!missingLogged_) {
        missingLogged_ = true;
        gh::Log::Warning("ActionPole at " + gameObject()->name + ": no pole set");
    }
}
void ActionPole::Describe(gh::TypeBuilder<ActionPole>& t) { t.Base<ActionBase>().Field("PoleRotate", &ActionPole::PoleRotate); }

void ActionAnimatorTrigger::Start() {
    Init();
    // The two flags are read once, here; changing them after Start neither adds nor removes a
    // hook.
    HookActions(ReachTriger, LeaveTrigger);
}
void ActionAnimatorTrigger::ReachAction(OxAILerp* ai) {
    if (ai) ai->PlayAnimatorByTrigger(ReachTriggerName);
}
void ActionAnimatorTrigger::LeaveAction(OxAILerp* ai) {
    if (ai) ai->PlayAnimatorByTrigger(LeaveTriggerName);
}
void ActionAnimatorTrigger::Describe(gh::TypeBuilder<ActionAnimatorTrigger>& t) {
    t.Base<ActionBase>()
        .Field("ReachTriger", &ActionAnimatorTrigger::ReachTriger)
        .Field("ReachTriggerName", &ActionAnimatorTrigger::ReachTriggerName)
        .Field("LeaveTrigger", &ActionAnimatorTrigger::LeaveTrigger)
        .Field("LeaveTriggerName", &ActionAnimatorTrigger::LeaveTriggerName);
}

void ActionChangeMaterial::Start() {
    Init();
    HookActions(ReachChange, LeaveChange);
}
// Gives the agent's "rrr" child a random material from the list. It does nothing when
// materialCount is zero or less or there is no agent.
void ActionChangeMaterial::ChangeMaterial(OxAILerp* ai) {
    if (materialCount <= 0 || !ai) return;
    gh::Transform* child = ai->transform()->Find("rrr");
    gh::MeshRenderer* r = child ? child->gameObject()->GetComponent<gh::MeshRenderer>() : nullptr;
    if (!r) {
        // The flag is per action, not per agent: after the first agent without such a child, later
        // ones are skipped silently.
        if (!noChildLogged_) {
            noChildLogged_ = true;
            gh::Log::Warning("ActionChangeMaterial at " + gameObject()->name + ": agent '" + ai->name() +
                             "' has no \"rrr\" child with a renderer");
        }
        return;
    }
    // Keeps the renderer of the last agent handled, even if the list turns out to be empty and no
    // material is set.
    meshRenderer = gh::Ref<gh::MeshRenderer>(r);
    // The smaller number bounds the draw, so a materialCount of 5 with 3 materials gives n = 3.
    const int n = std::min<int>(materialCount, static_cast<int>(MaterialList.size()));
    // An empty list leaves the agent's material as it is.
    if (n <= 0) return;
    r->SetMaterial(MaterialList[static_cast<std::size_t>(gh::Random::Range(0, n))]);
}
void ActionChangeMaterial::Describe(gh::TypeBuilder<ActionChangeMaterial>& t) {
    t.Base<ActionBase>()
        .Field("ReachChange", &ActionChangeMaterial::ReachChange)
        .Field("LeaveChange", &ActionChangeMaterial::LeaveChange)
        .Field("MaterialList", &ActionChangeMaterial::MaterialList);
}
