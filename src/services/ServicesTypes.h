#pragma once
// Registers the outside services' component types (the ad manager, the redeem-code manager and
// the tappable offer items) with the engine's type registry.

#include "engine/reflect/TypeRegistry.h"

void RegisterServicesTypes(gh::TypeRegistry& registry);
