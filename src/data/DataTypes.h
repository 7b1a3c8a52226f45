#pragma once
// Registers the data module's component types (the localisation service and the label
// components) with the engine's type registry, so scene files and canvases can name them.

#include "engine/reflect/TypeRegistry.h"

void RegisterDataTypes(gh::TypeRegistry& registry);
