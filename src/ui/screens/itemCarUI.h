#pragma once
// itemCarUI: one card of the map selection screen: a map's picture, name and description, and
// what fits the player's progress: buy it for coins, go to it, or the mark of the map in play.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/BigInt.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/SceneData.h"

class itemCarUI : public gh::Component {
public:
    static constexpr std::string_view kPictureFolder = "ui/场景切换/";

    gh::Ref<gh::Button> btnBuy;
    gh::Ref<gh::Button> btnGoto;
    gh::Ref<gh::SceneObject> objHere;
    gh::Ref<gh::Image> bgCar;
    gh::Ref<gh::Text> txtTitle, txtDes, txtBuyCost;
    std::int32_t sceneNum = -11;
    std::shared_ptr<SceneData> dataC;

    void Start() override;
    void Update() override;

    void UpdateUI(std::shared_ptr<SceneData> row);
    // 1 buy, 2 go to, 3 here; other values change nothing.
    void ShowBuyBtn(int n);
    void Btn_Buy_Click();
    void Btn_Goto_Click();

    // The map's price; nothing (logged once) when its text is not a number.
    std::optional<gh::BigInt> Price();

    static void Describe(gh::TypeBuilder<itemCarUI>& t);

private:
    bool priceLogged_ = false;
};
