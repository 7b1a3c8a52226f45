#pragma once
// The second map's car-body spawner: as the first map's, with a spare credit every 150 s that is
// lost when station 1 is full at that moment. Start-up destroys it at every map load
// (DestroyCarPartManager).

#include <string_view>

#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"

class CarPartManager : public Oxbow::OxSingletonMono<CarPartManager> {
public:
    static constexpr std::string_view FullTypeName = "CarPartManager";

    int partCount = 0;
    float time_ = 1.0f;
    float addTime_ = 0.0f;
    float extra_Time = 1.0f;

    void AddCountPart() { ++partCount; }
    void Update() override;

    // Destroys the live instance's object, when there is one; makes nothing.
    static void DestroyCarPartManager();

    static void Describe(gh::TypeBuilder<CarPartManager>& t);
};
