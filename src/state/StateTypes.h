#pragma once
// Registers the game state's component types with the engine's type registry.

#include "engine/reflect/TypeRegistry.h"

void RegisterStateTypes(gh::TypeRegistry& registry);
