#pragma once
// MeshRenderer: draws one of the built-in unit meshes (box, quad, cylinder, sphere; sized by
// the object's scale) with a material. Headless runs keep only the state the window front
// end draws from.

#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/Material.h"

namespace gh {

// Unit meshes centred on the object: a 1×1×1 box, a 1×1 quad facing −Z, a cylinder of
// diameter 1 and height 2 along Y, a sphere of diameter 1.
enum class PrimitiveType { Box, Quad, Cylinder, Sphere };
std::span<const EnumEntry<PrimitiveType>> DescribeEnum(PrimitiveType*);

class MeshRenderer : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Box;

    MeshRenderer() = default;
    // A copy draws the same material but owns no copy of it yet.
    MeshRenderer(const MeshRenderer& other);

    // The material drawn; may be shared with other renderers (a material asset); may be null.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // This renderer's own material, copied from the shared one on first use (a default
    // material when there is none), so changing it changes no other renderer.
    Material& material();
    // Draws `m` from now on (shared; material() copies it when next asked).
    void SetMaterial(std::shared_ptr<Material> m);
    // Whether material() has made this renderer's own copy.
    bool ownsMaterial() const { return ownsMaterial_; }

    static void Describe(TypeBuilder<MeshRenderer>& t);

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace gh
