#pragma once
// ItemBuildUI: one row of the build list: the station's picture, name, description and price,
// its buy button (live while the coins reach the price and the row is the next to build) and
// the built mark. A purchase charges the price, shows the station in the world, makes its
// upgrade record, widens the camera and sends the build's partner events.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/BuildCanavsConfigData.h"
#include "src/state/ItemBuildUIDomain.h"

class ItemBuildUI : public gh::Component {
public:
    gh::Ref<gh::Text> txtCost, txtName, txtDes;
    gh::Ref<gh::Image> imgIcon, imgBuildDone;
    gh::Ref<gh::Button> btnBuild;
    std::int32_t idK = 0;  // the slot this row shows (the slot itself lives in the map's record)
    std::shared_ptr<BuildCanavsConfigData> config1;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Binds the row to a slot of the map's build list and redraws it.
    void UpdateUI(const ItemBuildUIDomain& slot);
    // Marks the row's station built without payment and unlocks the next row.
    void First_Build_Click();
    void Btn_Build_Click();

    // The slot in the current map's record (nullptr when there is none).
    ItemBuildUIDomain* Slot() const;

    static void Describe(gh::TypeBuilder<ItemBuildUI>& t);

private:
    void Redraw();
    std::uint64_t listener_ = 0;
};
