#pragma once
// Canvas_UpgradeUI: the screen of one built station of the current map: its level inside the
// current sub-stage, the unit price a car earns there, the production rate and lines, and three
// coin purchases (a level, a production line, a software level). The arrows page through the
// map's stations. The shown station is looked up in the map's record by its key each time, so
// the screen never holds on to a record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/data/UpgradeCanavsConfigData.h"
#include "src/state/ItemUpgradeUIDomain.h"
#include "src/ui/EnableDisableK.h"

class Canvas_UpgradeUI : public gh::Component, public EnableDisableK {
public:
    static inline Canvas_UpgradeUI* Instance = nullptr;

    gh::Ref<gh::Text> txtTitle, txtTitleItem, txtDesItem, txtPrice, txtJiaGongNum, txtCarMake, txtGradeL,
        txtGradeR, txtMoney, txtSJTitle, txtSJDes, txtBuyTitle, txtBuyDes, txtGXTitle, txtGXDes, txtBtnUpgrade,
        txtBtnBuy, txtBtnUpdate, txtBtnDes;
    gh::Ref<gh::SceneObject> gradeLObj, gradeRObj, objBtnDoneUp, objBtnDoneBuy, objBtnDoneRJ;
    gh::Ref<gh::Image> imgIconTitle, imgIconBuy, imgIconSJ, imgIconGX, imgP1EF, imgP2EF, imgP3EF, sliderEF;
    gh::Ref<gh::Slider> slider1;
    gh::Ref<gh::Button> btnLeft, btnRight, btnUpgrade, btnBuy, btnUpdate, btnClose;

    std::int32_t nowShowNum = 1;               // key of the shown record
    std::shared_ptr<UpgradeCanavsConfigData> dataC;      // the shown record's upgrade row
    std::shared_ptr<UpgradeCanavsConfigData> dataFirst;  // that station's first row
    std::int32_t liuShuiNumAll = 4;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The shown record (nullptr when its key holds none).
    ItemUpgradeUIDomain* data1() const;

    void ShowWhichMachine(const std::string& nameClick);
    void UpdateUI();
    void CheckIsUpgradeOver();
    void ShowArrows();
    void Btn_Upgrade_Click();
    void Btn_Buy_Click();
    void Btn_Gengxin_Click();
    void Btn_Left_Click();
    void Btn_Right_Click();
    void Btn_Close_Click();
    void HideSliderEF();

    // A float as its general text with 7 significant digits (30 for 0.3 x 100).
    static std::string FloatText(float v);
    // The level price as the level button shows it.
    std::string LevelPriceText() const;

    void EnableK() override {}
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_UpgradeUI>& t);

private:
    void EnsureStarted();
    void Select(std::int32_t key);
    bool Ready(std::string_view what);
    void Affordability();
    std::int32_t TopLevel() const;
    void LevelBar(int depth);
    void UpdateUI(int depth);

    bool started_ = false;
    bool warned_ = false;
};
