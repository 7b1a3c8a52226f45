#pragma once
// The first map's car-body factory: takes a body from "Car_Pool", puts it at the line's start
// under "CarList" and names it "Car1", "Car2", ... in the order made.

#include <string_view>

#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"

class MachineCreateManager : public Oxbow::OxSingletonMono<MachineCreateManager> {
public:
    static constexpr std::string_view FullTypeName = "MachineCreateManager";

    gh::Vec3 carStartPos;
    gh::Quat carStartRotate;
    gh::Ref<gh::Transform> carParent;
    int flag = 0;  // bodies made so far
    gh::Vec3 vector3_car{-38.0f, 1.204f, 65.46f};
    // Stored as (0, 180, 0, 0); normalised, a half turn about the vertical axis.
    gh::Quat quaternion_car{0.0f, 180.0f, 0.0f, 0.0f};

    void MachineCreateInit();
    void DelayTimeCreateCar();

    static void Describe(gh::TypeBuilder<MachineCreateManager>& t);

private:
    bool loggedNoParent_ = false;
};
