#pragma once
// Canvas_DataGetUI: the production statistics of the current map: five summary figures (entrance
// rate, value of one car, lounge and gym use, machine use, car-park use, the last two as bars too)
// and one row per built station. A row's button opens the station's upgrade screen; closing that
// brings this screen back with the row refreshed.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/data/UpgradeCanavsConfigData.h"
#include "src/state/ItemUpgradeUIDomain.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/screens/ItemDataGetUI.h"

class Canvas_DataGetUI : public gh::Component, public EnableDisableK {
public:
    static inline Canvas_DataGetUI* Instance = nullptr;

    gh::Ref<gh::Text> txtProperNum1, txtProperNum2, txtProperNum3, txtProperNum4, txtProperNum5;
    gh::Ref<gh::Slider> slider1, slider2;
    gh::Ref<gh::SceneObject> itemObj;  // the row template
    gh::Ref<gh::SceneObject> content;  // where rows go
    std::map<std::int32_t, ItemDataGetUIDomain> itmesDict;
    std::map<std::int32_t, gh::Ref<ItemDataGetUI>> itemObjDict;
    bool showUpgrade = false;  // the upgrade screen was opened from a row here

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void CreateItem(const std::string& nameDL);
    void Upgarde(ItemUpgradeUIDomain& record);

    // The picture of an upgrade row (empty when its picture is not a station picture).
    static std::string PicturePath(const UpgradeCanavsConfigData& row);

    void EnableK() override {}
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_DataGetUI>& t);

private:
    bool started_ = false;
};
