#pragma once
// The second map's car-body factory: takes a body from "carCreate_Pool", puts it at the line's
// start under the object tagged "IndiaCarList" and names it "carPart1", "carPart2", ... A reused
// body keeps the rotation it last had.

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"

class CarPartCreate : public Oxbow::OxSingletonMono<CarPartCreate> {
public:
    static constexpr std::string_view FullTypeName = "CarPartCreate";

    int sortPart = 0;
    gh::Vec3 carBeginPosition;
    gh::Ref<gh::Transform> carPartParent;
    gh::Vec3 vector3_carPart{-36.0f, 1.2f, 66.2f};

    void CarPartCreateInit();
    void DelayCreateCarPart();

    static void Describe(gh::TypeBuilder<CarPartCreate>& t);

private:
    bool loggedNoParent_ = false;
};
