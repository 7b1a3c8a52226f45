#pragma once
// The first map's slot tag: which line slot a station machine is (set in the scene) and which
// station it belongs to (written by the registry at start). The slot's name is its hand-over key.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/MachineType.h"

class MachineProperties : public gh::Component {
public:
    MachineType DetailMachineType = MachineType::Machine1_1;  // Machine1_1 .. Machine9_4
    MachineType machineType = MachineType::Machine1;          // Machine1 .. Machine9

    static void Describe(gh::TypeBuilder<MachineProperties>& t);
};
