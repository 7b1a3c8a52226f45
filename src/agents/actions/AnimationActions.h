#pragma once
// The animation actions: what the agent plays when it reaches and leaves a point, and the room
// clips, doors, poles, triggers and materials that go with it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "src/agents/AgentWorld.h"
#include "src/agents/actions/ActionBase.h"

// A gym apparatus: it starts when the visitor arrives and goes on when it leaves.
class ActionAnimFitnessroom : public ActionBase {
public:
    gh::Ref<AgentRoomAnim> AnimBaseF;
    void Start() override;
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;
    static void Describe(gh::TypeBuilder<ActionAnimFitnessroom>& t);

private:
    bool missingLogged_ = false;
};

// Lounge seats: the visitor sits (first lounge) or idles (second and third), and walks on.
class ActionAnimLoungeFirst : public ActionBase {
public:
    void Start() override { Init();
        HookActions(true, true); }
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;
    static void Describe(gh::TypeBuilder<ActionAnimLoungeFirst>& t) { t.Base<ActionBase>(); }
};
class ActionAnimLoungeSecond : public ActionBase {
public:
    void Start() override { Init();
        HookActions(true, true); }
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;
    static void Describe(gh::TypeBuilder<ActionAnimLoungeSecond>& t) { t.Base<ActionBase>(); }
};
class ActionAnimLoungeThird : public ActionBase {
public:
    void Start() override { Init();
        HookActions(true, true); }
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;
    static void Describe(gh::TypeBuilder<ActionAnimLoungeThird>& t) { t.Base<ActionBase>(); }
};

// The wardrobe: on leave it resumes its paused clip (isOpen) or plays it from the start.
class ActionAnimWardrobe : public ActionBase {
public:
    gh::Ref<AgentRoomAnim> AnimBase;
    bool isOpen = false;
    void Start() override;
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;
    static void Describe(gh::TypeBuilder<ActionAnimWardrobe>& t);

private:
    bool missingLogged_ = false;
};

// The wardrobe door opens when an agent arrives; nothing on leave.
class ActionWardrobeDoor : public ActionBase {
public:
    gh::Ref<AgentRoomAnim> roomAnimDoor;
    void Start() override;
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp*) override {}
    static void Describe(gh::TypeBuilder<ActionWardrobeDoor>& t);

private:
    bool missingLogged_ = false;
};

// A side entrance: the agent waits while its door plays, then walks on.
class ActionSecondaryEntrance : public ActionBase {
public:
    gh::Ref<AgentRoomAnim> roomAnimDoor;
    void Start() override;
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;
    static void Describe(gh::TypeBuilder<ActionSecondaryEntrance>& t);

private:
    bool missingLogged_ = false;
};

// The barrier pole swings open when a car leaves the point.
class ActionPole : public ActionBase {
public:
    gh::Ref<AgentPole> PoleRotate;
    void Start() override;
    void ReachAction(OxAILerp*) override {}
    void LeaveAction(OxAILerp* ai) override;
    static void Describe(gh::TypeBuilder<ActionPole>& t);

private:
    bool missingLogged_ = false;
};

// Sets an animator trigger on the agent on reach and/or leave.
class ActionAnimatorTrigger : public ActionBase {
public:
    bool ReachTriger = false;
    std::string ReachTriggerName;
    bool LeaveTrigger = false;
    std::string LeaveTriggerName;
    void Start() override;
    void ReachAction(OxAILerp* ai) override;
    void LeaveAction(OxAILerp* ai) override;
    static void Describe(gh::TypeBuilder<ActionAnimatorTrigger>& t);
};

// Gives the agent's "rrr" child a material drawn from the list, on reach and/or leave.
class ActionChangeMaterial : public ActionBase {
public:
    bool ReachChange = false;
    bool LeaveChange = false;
    std::vector<std::shared_ptr<gh::Material>> MaterialList;
    std::int32_t materialCount = 0;
    gh::Ref<gh::MeshRenderer> meshRenderer;
    void Awake() override { materialCount = static_cast<std::int32_t>(MaterialList.size()); }
    void Start() override;
    void ReachAction(OxAILerp* ai) override { ChangeMaterial(ai); }
    void LeaveAction(OxAILerp* ai) override { ChangeMaterial(ai); }
    static void Describe(gh::TypeBuilder<ActionChangeMaterial>& t);

private:
    void ChangeMaterial(OxAILerp* ai);
    bool noChildLogged_ = false;
};
