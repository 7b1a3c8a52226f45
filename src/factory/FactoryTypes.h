#pragma once
// Registers the factory's component types with the engine's type registry.

#include "engine/reflect/TypeRegistry.h"

void RegisterFactoryTypes(gh::TypeRegistry& registry);
