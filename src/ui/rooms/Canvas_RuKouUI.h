#pragma once
// Canvas_RuKouUI: the entrance screen. One row per entrance of the map's list (at most
// ConfigManager.rukouNumMax), made when the screen first starts; buying an entrance appends the
// next one for sale. The header shows the entrances bought out of the maximum and the total flow
// per minute. The tutorial upgrades the first row through UpgradeForGuid.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/state/ItemRukouDomain.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/rooms/ItemRukouUI.h"

class Canvas_RuKouUI : public gh::Component, public EnableDisableK {
public:
    static inline Canvas_RuKouUI* Instance = nullptr;

    gh::Ref<gh::SceneObject> rukouItemObj;  // row template
    gh::Ref<gh::Transform> parent;          // the rows' parent
    gh::Ref<gh::Text> txtNum, txtTime;
    gh::Ref<gh::Image> imgRectPropertyEF;   // where the upgrade circle shows
    std::int32_t nowCreateNum = 1;
    gh::Ref<ItemRukouUI> firstItem;  // the first row, kept while the tutorial runs
    std::vector<gh::Ref<ItemRukouUI>> rukouItemUIList;
    bool isInit = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The map's entrance records (shared with the save); nullptr without a game state.
    std::vector<ItemRukouDomain>* dataList() const;

    void UpdateUI();
    void CanCreateNewEnter();
    std::int32_t GetAllTime() const;
    void UpgradeForGuid();
    // The row of entrance n, if made.
    ItemRukouUI* Row(std::int32_t n) const;

    void EnableK() override {}
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_RuKouUI>& t);

private:
    ItemRukouUI* MakeRow(const ItemRukouDomain& record);
};
