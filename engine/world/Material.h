#pragma once
// Material: the look of a mesh (main colour and emission colour). Material files are shared
// assets; MeshRenderer::material() hands each renderer its own copy to change.

#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class Material final : public Asset {
public:
    Color color = Color::white();
    Color emissionColor = Color::black();

    // Colours by shader property name: "_Color" and "_EmissionColor". Another name is logged
    // and ignored (GetColor answers black).
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    static void Describe(TypeBuilder<Material>& t);
};

}  // namespace gh
