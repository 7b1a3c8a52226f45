#include "engine/world/World.h"

namespace gh {

void RegisterWorldTypes(TypeRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Collider>("Collider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<SkeletonGraphic>("SkeletonGraphic");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<PinchZoom>("PinchZoom");
    registry.Register<DragPan>("DragPan");
}

}  // namespace gh
