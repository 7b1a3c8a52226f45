/*
 * Ties each agent component class to the text name it is registered under in a gh::TypeRegistry.
 * One function does it in a single straight pass: the navigation types first if they are missing,
 * then the agent, path, target, link, pool, level-up and action classes. Nothing is kept here
 * between calls; the registry passed in holds the whole result. The includes supply the class
 * definitions that the Register templates are instantiated with.
 */
#include "src/agents/AgentsTypes.h"

#include "engine/nav/Nav.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/OxPathRemoveMeshRender.h"
#include "src/agents/actions/ActionAICounter.h"
#include "src/agents/actions/ActionAnimMachine.h"
#include "src/agents/actions/ActionBase.h"
#include "src/agents/actions/AnimationActions.h"
#include "src/agents/actions/EffectActions.h"
#include "src/agents/anim/PlayerCtrl.h"
#include "src/agents/links/BoardingLinks.h"
#include "src/agents/links/LinkBase.h"
#include "src/agents/links/TransferLinks.h"
#include "src/agents/reveal/LvUpTargets.h"
#include "src/agents/spawners/AIPool.h"
#include "src/agents/links/LinkGroupMustPass.h"
#include "src/agents/links/LinkGroupSelector.h"
#include "src/agents/links/MovementLinks.h"
#include "src/agents/routes/OxPath.h"
#include "src/agents/routes/TargetArea.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetGroup.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "src/agents/routes/TargetPoint.h"
#include "src/agents/routes/TargetQueue.h"

// The registry is borrowed for the length of the call. The template argument and the string on
// each line are spelled alike, but the compiler checks only the first, so renaming a class means
// changing its string by hand as well. A new component needs both its include above and a line
// here.
void RegisterAgentsTypes(gh::TypeRegistry& registry) {
    // PathRequester stands for the whole navigation set: if that name is found, the set counts as
    // present and is not registered again. The agents depend on it, because OxAILerp::Awake looks
    // for a PathRequester on its object and adds one when there is none. The agent types below
    // have no such test, so their Register calls run each time this function is called.
    if (!registry.Find("PathRequester")) gh::RegisterNavTypes(registry);
    // CanReachTimes, the struct held in OxAILerp::CanReachMultipleTimes, has its own Describe but
    // no line here. It is stored by value inside the agent and is not a component.
    registry.Register<OxAILerp>("OxAILerp");
    registry.Register<PlayerCtrl>("PlayerCtrl");
    registry.Register<OxPathNotRemove>("OxPathNotRemove");
    registry.Register<OxPathRemoveMeshRender>("OxPathRemoveMeshRender");
    registry.Register<OxPath>("OxPath");
    registry.Register<TargetGroupManager>("TargetGroupManager");
    // The order of lines does not follow the class layers: TargetGroupBase, for one, comes after
    // several target classes, and ActionBase comes after two other Action classes.
    registry.Register<TargetBase>("TargetBase");
    registry.Register<TargetPoint>("TargetPoint");
    registry.Register<TargetTakePoint>("TargetTakePoint");
    registry.Register<TargetQueue>("TargetQueue");
    registry.Register<TargetGroupBase>("TargetGroupBase");
    registry.Register<TargetGroup>("TargetGroup");
    registry.Register<TargetPairGroup>("TargetPairGroup");
    registry.Register<TargetTakeOffGroup>("TargetTakeOffGroup");
    registry.Register<TargetTakeOnGroup>("TargetTakeOnGroup");
    registry.Register<TargetAreaBase>("TargetAreaBase");
    registry.Register<TargetArea>("TargetArea");
    registry.Register<TargetGroupWeightAdjust>("TargetGroupWeightAdjust");
    registry.Register<LinkBase>("LinkBase");
    registry.Register<LinkGroupMustPass>("LinkGroupMustPass");
    registry.Register<LinkGroupSelector>("LinkGroupSelector");
    registry.Register<LinkAutoGo>("LinkAutoGo");
    registry.Register<LinkDestroy>("LinkDestroy");
    registry.Register<LinkRotateEnable>("LinkRotateEnable");
    registry.Register<LinkSpeedChange>("LinkSpeedChange");
    registry.Register<LinkRotateDisable>("LinkRotateDisable");
    registry.Register<LinkGetOnNotify>("LinkGetOnNotify");
    registry.Register<LinkGetOnWaiting>("LinkGetOnWaiting");
    registry.Register<LinkGetOnDestroy>("LinkGetOnDestroy");
    registry.Register<LinkSpawnAI>("LinkSpawnAI");
    registry.Register<LinkSpawnAIGetOn>("LinkSpawnAIGetOn");
    registry.Register<LinkTransferStart>("LinkTransferStart");
    registry.Register<LinkTransferEnd>("LinkTransferEnd");
    registry.Register<AIPool>("AIPool");
    registry.Register<AIPoolAuto>("AIPoolAuto");
    registry.Register<AIPoolAutoTrigger>("AIPoolAutoTrigger");
    registry.Register<ActionCarPoolAuto>("ActionCarPoolAuto");
    registry.Register<ActionTempWorker>("ActionTempWorker");
    registry.Register<LvUpMachineTargets>("LvUpMachineTargets");
    registry.Register<LvUpTargetGroups>("LvUpTargetGroups");
    registry.Register<LvUpTargets>("LvUpTargets");
    registry.Register<LvUpTargetsLevel>("LvUpTargetsLevel");
    registry.Register<LvUpPath>("LvUpPath");
    registry.Register<ActionBase>("ActionBase");
    registry.Register<ActionAnimMachine>("ActionAnimMachine");
    registry.Register<ActionAnimMachineIndia>("ActionAnimMachineIndia");
    registry.Register<ActionAICounter>("ActionAICounter");
    registry.Register<ActionAnimFitnessroom>("ActionAnimFitnessroom");
    registry.Register<ActionAnimLoungeFirst>("ActionAnimLoungeFirst");
    registry.Register<ActionAnimLoungeSecond>("ActionAnimLoungeSecond");
    registry.Register<ActionAnimLoungeThird>("ActionAnimLoungeThird");
    registry.Register<ActionAnimWardrobe>("ActionAnimWardrobe");
    registry.Register<ActionWardrobeDoor>("ActionWardrobeDoor");
    registry.Register<ActionSecondaryEntrance>("ActionSecondaryEntrance");
    registry.Register<ActionPole>("ActionPole");
    registry.Register<ActionAnimatorTrigger>("ActionAnimatorTrigger");
    registry.Register<ActionChangeMaterial>("ActionChangeMaterial");
    registry.Register<ActionEffectProgress>("ActionEffectProgress");
    registry.Register<ActionEffectAngry>("ActionEffectAngry");
    registry.Register<ActionEffectMoneyBlast>("ActionEffectMoneyBlast");
    registry.Register<ActionEffectMoneyText>("ActionEffectMoneyText");
    registry.Register<ActionMessage>("ActionMessage");
    registry.Register<ActionNPCEffect>("ActionNPCEffect");
    registry.Register<ActionGuidStep>("ActionGuidStep");
    registry.Register<OccupyTargetCounter>("OccupyTargetCounter");
}
