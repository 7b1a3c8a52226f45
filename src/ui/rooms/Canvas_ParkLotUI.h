#pragma once
// Canvas_ParkLotUI: the car-park screen of the current map. Three independent levels are sold:
// car spaces (six a level, each new level of the first four opening the next area in the world),
// the inflow of cars and the inflow of workers. The screen shows the spaces, the cars parked now,
// both inflows per minute and the three prices. The tutorial presses the space button.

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
#include "src/state/ParkLotUIDomain.h"
#include "src/ui/EnableDisableK.h"

class Canvas_ParkLotUI : public gh::Component, public EnableDisableK {
public:
    static inline Canvas_ParkLotUI* InstanceK = nullptr;

    gh::Ref<gh::Text> txtTCWAll, txtused, txtEnterTime, txtWorkerTime, txtLVLeft, txtLVRight;
    gh::Ref<gh::Text> txtUpgradeTCC, txtUpgradeEnterCar, txtUpgradeEnteWorker;
    gh::Ref<gh::Button> btnUpgradeTCC, btnUpgradeEnterCar, btnUpgradeEnterWoker;
    gh::Ref<gh::SceneObject> objBtnTccDone, objBtnEnterCarDone, objBtnEnterWokerDone;
    gh::Ref<gh::Slider> slider3;
    gh::Ref<gh::Image> imgTCWEF, imgEnterCarEF, imgEnterWokerEF;
    gh::Ref<gh::Image> sliderEF;

    std::shared_ptr<JianZhuData> dataC;  // the building row "停车场"
    std::int32_t usedCarNum = 0;         // cars parked as last seen
    std::int32_t tccMaxLV = 0, enterCarMaxLV = 0, enterWorkerMaxLV = 0;
    std::int32_t used = 0;               // only SetUsedTCW counts it
    bool isInit = false;

    std::int32_t UsedCarNum() const { return usedCarNum; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The map's car-park record (made when missing); nullptr without a game state.
    ParkLotUIDomain* data1() const;

    void UpdateUI();
    void CheckMoneyEnough();
    void CheckIsMax();
    void Btn_TCW_Click();
    void Btn_EnterCar_Click();
    void Btn_EnterWoker_Click();
    // Adds num to `used` and shows it (not called by the game).
    void SetUsedTCW(std::int32_t num);
    void HideSliderEF();

    void EnableK() override {}
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_ParkLotUI>& t);
};
