#pragma once
// The floating countdown icons of timed staff boosts: a fixed pool of icons, each bound to one
// boost kind for the scene. An icon counts its boost down once a second into the map's boost
// record; at 0 it ends the boost (telling the stations or entrances when it was an instant-work
// boost) and hides itself.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/state/RecruitItemTypeEnum.h"

class ItemFlowIconUI : public gh::Component {
public:
    std::int32_t idK = 1;  // tells the icons of the pool apart
    gh::Ref<gh::Text> txtCD;
    gh::Ref<gh::Image> imgIcon;
    float timer = 0.0f;
    std::int32_t cDTime = 0;  // seconds left
    bool canCD = false;
    RecruitItemTypeEnum showType = RecruitItemTypeEnum::Move;
    std::string pic;  // the picture shown

    void Update() override;
    void UpdateUI(std::int32_t timeCD, const std::string& picture, std::int32_t type);
    void ReomveCDObj();

    static void Describe(gh::TypeBuilder<ItemFlowIconUI>& t);
};

class Canvas_FlowIcon : public gh::Component {
public:
    static inline Canvas_FlowIcon* InstanceK = nullptr;

    std::vector<gh::Ref<ItemFlowIconUI>> iconList;  // the pool, in order
    std::vector<gh::Ref<ItemFlowIconUI>> usedList;  // icons bound to a boost kind

    void Awake() override;
    void OnDestroy() override;

    // The icon of a boost kind: the one already bound to it, else the first free one (then bound);
    // nothing when every icon is bound to another kind.
    ItemFlowIconUI* GetAvailableIcon(std::int32_t itemType);

    static void Describe(gh::TypeBuilder<Canvas_FlowIcon>& t);
};
