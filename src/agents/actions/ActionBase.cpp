/*
 * Finds the link beside an action and adds the action's reach and leave handlers to it.
 */
#include "src/agents/actions/ActionBase.h"

#include "engine/core/Log.h"
#include "src/agents/links/LinkBase.h"

void ActionBase::Init() {
    _transform = gh::Ref<gh::Transform>(transform());
    link = gh::Ref<LinkBase>(GetComponent<LinkBase>());
    // Only logged: the action stays alive, and HookActions then adds nothing.
    if (!link) gh::Log::Error("ActionBase don't find Link at " + gameObject()->name);
    Root = gh::Ref<gh::Transform>(transform()->childCount() > 0 ? transform()->GetChild(0) : transform());
}

// Init must have run before this, because link is empty until then.
void ActionBase::HookActions(bool reach, bool leave) {
    LinkBase* l = link.Get();
    if (!l) return;
    if (reach) l->RunAction.Add(AgentCallbacks::Handler(this, &ActionBase::ReachAction));
    if (leave) l->NextAction.Add(AgentCallbacks::Handler(this, &ActionBase::LeaveAction));
}

void ActionBase::Describe(gh::TypeBuilder<ActionBase>& t) { t.Base<gh::Component>(); }
