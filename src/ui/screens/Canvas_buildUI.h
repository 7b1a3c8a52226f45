#pragma once
// Canvas_buildUI: the build list of the current map's nine stations, one row per slot of the
// map's record in its order. Only the row after the last built station can be bought.

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"
#include "src/ui/EnableDisableK.h"

class ItemBuildUI;

class Canvas_buildUI : public Oxbow::OxSingletonMono<Canvas_buildUI>, public EnableDisableK {
public:
    static constexpr std::string_view FullTypeName = "Canvas_buildUI";

    gh::Ref<gh::SceneObject> content;  // where rows go
    gh::Ref<gh::SceneObject> itemObj;  // the row template
    std::int32_t itemNum = 9;
    std::map<std::int32_t, gh::Ref<ItemBuildUI>> itemsDictUI;

    void Start() override;

    // Makes the rows (once); a purchase pressed before the screen's first frame calls it first.
    void BuildList();
    // Makes slot idk + 1 clickable and redraws its row; nothing when there is no such slot.
    void SetNextItemCanClick(std::int32_t idk);
    // The tutorial's press of row 2's build button.
    void GuidBuyMachine();
    ItemBuildUI* Row(std::int32_t idK) const;

    void EnableK() override {}
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_buildUI>& t);

private:
    ItemBuildUI* MakeRow(const struct ItemBuildUIDomain& slot);
    bool built_ = false;
};
