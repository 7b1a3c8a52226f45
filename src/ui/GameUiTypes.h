#pragma once
// Registers the screens' component types with the engine's type registry.

#include "engine/reflect/TypeRegistry.h"

void RegisterGameUiTypes(gh::TypeRegistry& registry);
