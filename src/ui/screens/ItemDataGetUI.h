#pragma once
// ItemDataGetUI: one station's row of the statistics screen: level, lines, unit income, rate,
// crowding, pictures, and the button to the station's upgrade screen.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The texts of one row; kept only while the screen lives.
struct ItemDataGetUIDomain {
    std::int32_t idXL = 0;
    std::string nameDL;
    std::string txtLV;
    std::string txtJiaGongNum;
    std::string txtShouyi;  // unit income, decimal text
    std::string txtMakeEfficiency;
    std::string txtNameDL;
    std::string txtNameXL;
    std::string imgIconPath;  // may be empty
    std::int32_t idDL = 0;
};

class ItemDataGetUI : public gh::Component {
public:
    gh::Ref<gh::Text> txtGrade, txtJiaGongNum, txtShouyi, txtMakeEfficiency, txtCrowedNum, txtTitle, txtDes;
    gh::Ref<gh::Image> imgXL, imgBg;
    gh::Ref<gh::Button> btnUpgrade;
    ItemDataGetUIDomain data1;

    void Start() override;
    void Update() override;

    void UpdateUI(const ItemDataGetUIDomain& texts);
    void Btn_Upgrade_Click();

    // Workers at the four slots of station n (0 for a number outside 1-9).
    static std::int32_t CrowdOf(std::int32_t n);

    static void Describe(gh::TypeBuilder<ItemDataGetUI>& t);
};
