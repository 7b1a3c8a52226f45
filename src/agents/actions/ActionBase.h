#pragma once
// The base of the side effects at a target point: on its first frame an action finds the point's
// link and hooks its ReachAction onto the link's reach callbacks and its LeaveAction onto the
// leave callbacks; they run in the order they were hooked.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"

class OxAILerp;
class LinkBase;

class ActionBase : public gh::Component {
public:
    gh::Ref<gh::Transform> Root;  // the first child, or the object itself
    gh::Ref<LinkBase> link;
    gh::Ref<gh::Transform> _transform;

    virtual void Init();
    virtual void QueueNumChange() {}
    virtual void ReachAction(OxAILerp* ai) = 0;
    virtual void LeaveAction(OxAILerp* ai) = 0;

    static void Describe(gh::TypeBuilder<ActionBase>& t);

protected:
    // Init, then hooks the reach and leave actions as asked (nothing without a link).
    void HookActions(bool reach, bool leave);
};
