#include "engine/world/Material.h"

#include <string>

#include "engine/core/Log.h"

namespace gh {

bool Material::HasProperty(std::string_view property) const {
    return property == "_Color" || property == "_EmissionColor";
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == "_Color")
        color = value;
    else if (property == "_EmissionColor")
        emissionColor = value;
    else
        Log::Warning("Material '" + path + "': no colour property '" + std::string(property) + "'");
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    Log::Warning("Material '" + path + "': no colour property '" + std::string(property) + "'");
    return Color::black();
}

void Material::Describe(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color).Field("emissionColor", &Material::emissionColor);
}

}  // namespace gh
