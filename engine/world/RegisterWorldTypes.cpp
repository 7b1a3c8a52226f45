#include "engine/world/World.h"

#include "engine/input/Gestures.h"
#include "engine/world/FixedStep.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Rigidbody.h"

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
    registry.Register<FixedUpdateBehaviour>("FixedUpdateBehaviour");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<Rigidbody>("Rigidbody");
    // Gestures pick the world object under a press through the main camera.
    Gestures::SetPicker([](Vec2 screen) -> SceneObject* {
        std::optional<RaycastHit> hit = WorldPointerRaycast(screen);
        return hit ? hit->gameObject() : nullptr;
    });
}

}  // namespace gh
