#pragma once
// The second map's car-body spawner.
// Start-up destroys it at every map load (DestroyCarPartManager), so the next access finds the new scene's
// instance or makes a fresh, empty one.

#include <string_view>

#include "src/framework/OxSingletonMono.h"

class CarPartManager : public Oxbow::OxSingletonMono<CarPartManager> {
public:
    static constexpr std::string_view FullTypeName = "CarPartManager";

    // Destroys the live instance's object, when there is one; makes nothing.
    static void DestroyCarPartManager();
};
