#pragma once
// The first map's car-body spawner: pending credits become car bodies, one a second, while
// station 1 has a free slot; a spare credit comes after 120 s at the first moment station 1 has
// room. Start-up destroys it at every map load (DestroySingleCarPartController), so each map
// starts with no credits.

#include <string_view>

#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"

class CarPartController : public Oxbow::OxSingletonMono<CarPartController> {
public:
    static constexpr std::string_view FullTypeName = "CarPartController";

    int count = 0;            // pending credits
    float extra_Time = 1.0f;  // spare-credit timer
    float time = 1.0f;        // spawn interval
    float addTime = 0.0f;     // since the last spawn

    void AddPartCount() { ++count; }
    void Update() override;

    // Destroys the live instance's object, when there is one; makes nothing.
    static void DestroySingleCarPartController();

    static void Describe(gh::TypeBuilder<CarPartController>& t);
};
