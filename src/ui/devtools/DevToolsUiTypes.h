#pragma once
// Registers the developers' test scripts that use agents, effects and screens (TestGym,
// TestAIGroup); called by RegisterGameUiTypes.

#include "engine/reflect/TypeRegistry.h"

void RegisterUiDevToolsTypes(gh::TypeRegistry& registry);
