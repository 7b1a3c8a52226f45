#pragma once
// The first map's car-body spawner.
// Start-up destroys it at every map load (DestroySingleCarPartController), so the next access finds the new
// scene's instance or makes a fresh, empty one.

#include <string_view>

#include "src/framework/OxSingletonMono.h"

class CarPartController : public Oxbow::OxSingletonMono<CarPartController> {
public:
    static constexpr std::string_view FullTypeName = "CarPartController";

    // Destroys the live instance's object, when there is one; makes nothing.
    static void DestroySingleCarPartController();
};
