#include "engine/anim/Anim.h"
#include "engine/reflect/TypeRegistry.h"

namespace gh {

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.Register<ClipPlayer>("ClipPlayer");
    registry.Register<StateAnimator>("StateAnimator");
}

}  // namespace gh
