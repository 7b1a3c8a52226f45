#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace gh {

void RegisterTweenTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace gh
