#pragma once
// Registers the agents' component types.

namespace gh {
class TypeRegistry;
}

void RegisterAgentsTypes(gh::TypeRegistry& registry);
