#pragma once
// Registers the camera subsystem's component types with the engine's type registry (scene files
// name them).

#include "engine/reflect/TypeRegistry.h"

void RegisterCameraTypes(gh::TypeRegistry& registry);
