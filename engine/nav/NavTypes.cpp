#include "engine/nav/Nav.h"
#include "engine/reflect/TypeRegistry.h"

namespace gh {

void RegisterNavTypes(TypeRegistry& registry) {
    registry.Register<nav::PathRequester>("PathRequester");
    registry.Register<nav::WaypointGraph>("WaypointGraph");
}

}  // namespace gh
