#pragma once
// Registers the component types of the effects, the room, door and barrier props and the
// helicopter and balloon with the engine's type registry (called by RegisterFactoryTypes).

#include "engine/reflect/TypeRegistry.h"

void RegisterEffectsTypes(gh::TypeRegistry& registry);
