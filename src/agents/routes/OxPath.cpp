/*
 * Fills and answers the lookup from TargetEnum id to waypoint group. The manager announces itself
 * to OxPath in Awake and scans the objects below it in Start; until that scan has finished,
 * GetTargetGroup returns nullptr even for ids that areas have already entered.
 */
#include "src/agents/Children.h"
#include "src/agents/routes/OxPath.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/agents/routes/TargetGroupBase.h"

void TargetGroupManager::Awake() {
    // Areas register their groups when they are created; they reach the registry through OxPath.
    OxPath::Instance().targetGroupMgr = gh::Ref<TargetGroupManager>(this);
}

void TargetGroupManager::Start() {
    InitTargetGroup(gameObject());
    initDone = true;
}

void TargetGroupManager::InitTargetGroup(gh::SceneObject* root) {
    if (!root) return;
    for (gh::Transform* child : ChildrenOf(*root)) {
        gh::SceneObject* object = child->gameObject();
        TargetGroupBase* group = object->GetComponent<TargetGroupBase>();
        // Only objects without a group are searched further, so groups inside an area are not
        // found here; the area enters them itself when CheckChildName is set.
        if (!group) {
            InitTargetGroup(object);
            continue;
        }
        if (!object->activeInHierarchy()) continue;
        auto it = TargetGroupDic.find(group->TargetType);
        // The first live group under an id stays and a later one is logged and skipped. An entry
        // whose reference is empty is filled again.
        if (it != TargetGroupDic.end() && it->second) {
            gh::Log::Error("ERROR：InitTargetGroup() 重复包含路点组名称：" +
                           std::string(gh::EnumInfo<TargetEnum>::ToString(group->TargetType)));
            continue;
        }
        TargetGroupDic[group->TargetType] = gh::Ref<TargetGroupBase>(group);
    }
}

void TargetGroupManager::Describe(gh::TypeBuilder<TargetGroupManager>& t) { t.Base<gh::Component>().Order(-50); }

TargetGroupManager* OxPath::TargetGroupMgr() {
    if (TargetGroupManager* m = targetGroupMgr.Get()) return m;
    targetGroupMgr = gh::Ref<TargetGroupManager>(gh::Object::FindObjectOfType<TargetGroupManager>());
    return targetGroupMgr.Get();
}

TargetGroupBase* OxPath::GetTargetGroup(TargetEnum id) {
    OxPath& path = Instance();
    TargetGroupManager* mgr = path.TargetGroupMgr();
    if (!mgr || !mgr->initDone) return nullptr;  // the agent asks again later
    auto it = mgr->TargetGroupDic.find(id);
    TargetGroupBase* group = it == mgr->TargetGroupDic.end() ? nullptr : it->second.Get();
    // The flag is kept per id, so agents that ask repeatedly for a missing group do not flood the
    // log.
    if (!group && !path.missingLogged_[id]) {
        path.missingLogged_[id] = true;
        gh::Log::Warning("OxPath: no waypoint group registered under " +
                         std::string(gh::EnumInfo<TargetEnum>::ToString(id)));
    }
    return group;
}

TargetEnum OxPath::StringToTargetEnum(std::string_view name) {
    if (auto v = gh::EnumInfo<TargetEnum>::Parse(name)) return *v;
    gh::Log::Info("Requested value '" + std::string(name) + "' was not found.");
    return TargetEnum::None;
}

void OxPath::Describe(gh::TypeBuilder<OxPath>& t) { t.Base<gh::Component>(); }
