#pragma once
// Registers the screens that pay for rewarded videos, diamonds or privileges (and their rows).

namespace gh {
class TypeRegistry;
}

void RegisterAdScreenTypes(gh::TypeRegistry& registry);
