#pragma once
// Canvas_GengYiShiUI: the wardrobe screen: the map's one wardrobe gains eight lockers a level, for
// coins (free while the first map's tutorial runs), and the lockers in use are shown live. The
// shown wardrobe is looked up in the map's record by its key each time.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/data/JianZhuData.h"
#include "src/state/GYSUIDomain.h"
#include "src/ui/EnableDisableK.h"

class Canvas_GengYiShiUI : public gh::Component, public EnableDisableK {
public:
    static inline Canvas_GengYiShiUI* InstanceK = nullptr;

    gh::Ref<gh::Text> txtLVLeft, txtLVRight, txtHave, txtUsed, txtBtnUpgrade;
    gh::Ref<gh::Slider> slider3;
    gh::Ref<gh::Button> btnUpgrade;
    gh::Ref<gh::SceneObject> objBtnDone;
    gh::Ref<gh::Image> imgNumEF;
    std::shared_ptr<JianZhuData> dataC;
    std::int32_t nowShowNum = 1;
    bool isInit = false;
    std::int32_t usedGYSBox = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // The shown wardrobe's record, made when the map has none (nullptr without a game state).
    GYSUIDomain* data1();

    void UpdateUI();
    void SetUsedNum(std::int32_t n);
    void CheckIsUpgradeOver();
    void CheckMoneyEnough();
    void Btn_Upgrade_Click();

    void EnableK() override {}
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_GengYiShiUI>& t);

private:
    bool AtTop();
};
