#pragma once
// The faces of the built-in unit meshes (MeshRenderer's box, quad, cylinder and sphere) in
// the object's own space, each a flat convex polygon wound so that (p1 - p0) x (p2 - p0)
// points out of the mesh. The quad is one face looking along -Z that is seen from both sides.

#include <vector>

#include "engine/core/Vec.h"
#include "engine/world/MeshRenderer.h"

namespace gh {

struct MeshFace {
    std::vector<Vec3> points;
    Vec3 normal;  // unit, outward
};

struct UnitMesh {
    std::vector<MeshFace> faces;
    bool doubleSided = false;
};

const UnitMesh& UnitMeshOf(PrimitiveType type);

}  // namespace gh
