#pragma once
// The body colours the painting station draws from (set in the scene on the slot).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/Material.h"

class RandomMaterial : public gh::Component {
public:
    std::vector<std::shared_ptr<gh::Material>> RenderMaterialList;
    int RenderMaterialCount = 0;  // the list's length, taken when created

    void Awake() override { RenderMaterialCount = static_cast<int>(RenderMaterialList.size()); }

    static void Describe(gh::TypeBuilder<RandomMaterial>& t) {
        t.Field("RenderMaterialList", &RandomMaterial::RenderMaterialList)
            .Field("RenderMaterialCount", &RandomMaterial::RenderMaterialCount);
    }
};
