#pragma once
// Registers the framework's component types with the engine's type registry (scene files name
// them, delayed calls and routines find them).

#include "engine/reflect/TypeRegistry.h"

void RegisterFrameworkTypes(gh::TypeRegistry& registry);
