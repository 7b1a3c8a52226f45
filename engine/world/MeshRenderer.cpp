#include "engine/world/MeshRenderer.h"

#include <array>

namespace gh {

std::span<const EnumEntry<PrimitiveType>> DescribeEnum(PrimitiveType*) {
    static constexpr std::array entries{GH_ENUM_ENTRY(PrimitiveType, Box), GH_ENUM_ENTRY(PrimitiveType, Quad),
                                        GH_ENUM_ENTRY(PrimitiveType, Cylinder),
                                        GH_ENUM_ENTRY(PrimitiveType, Sphere)};
    return entries;
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh(other.mesh), material_(other.material_) {}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Base<Component>().Field("mesh", &MeshRenderer::mesh).Field("material", &MeshRenderer::material_);
}

}  // namespace gh
