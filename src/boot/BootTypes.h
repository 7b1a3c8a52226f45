#pragma once
// Registers the start-up's component types with the engine's type registry.

#include "engine/reflect/TypeRegistry.h"

void RegisterBootTypes(gh::TypeRegistry& registry);
