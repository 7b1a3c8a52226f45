#pragma once
// The route registry: TargetGroupManager, on the root object under which the waypoint groups lie,
// maps each TargetEnum id to its group; OxPath is the scene singleton through which agents and
// groups reach it.

#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/routes/TargetEnum.h"
#include "src/framework/OxSingletonMono.h"

class TargetGroupBase;

class TargetGroupManager : public gh::Component {
public:
    std::unordered_map<TargetEnum, gh::Ref<TargetGroupBase>> TargetGroupDic;
    bool initDone = false;  // the first frame's scan has run

    // Registers the groups below `root` (depth first; nothing below a group is searched).
    void InitTargetGroup(gh::SceneObject* root);

    void Awake() override;
    void Start() override;

    static void Describe(gh::TypeBuilder<TargetGroupManager>& t);
};

class OxPath : public Oxbow::OxSingletonMono<OxPath> {
public:
    static constexpr std::string_view FullTypeName = "OxPath";

    gh::Ref<TargetGroupManager> targetGroupMgr;

    // The cached registry; looked for again while it is missing.
    TargetGroupManager* TargetGroupMgr();

    // The group registered under `id`; nullptr before the registry's first frame, and for an id
    // under which nothing is registered (logged once per id).
    static TargetGroupBase* GetTargetGroup(TargetEnum id);
    // Parses a TargetEnum name; a text that does not parse is logged and gives None.
    static TargetEnum StringToTargetEnum(std::string_view name);

    static void Describe(gh::TypeBuilder<OxPath>& t);

private:
    std::unordered_map<TargetEnum, bool> missingLogged_;
};
