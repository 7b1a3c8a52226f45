/*
 * Registers the fields of both maps' slot tags under fixed names, so renaming a member means
 * deciding whether its string changes too.
 */
#include "src/factory/stations/MachineProperties.h"
#include "src/factory/stations/MachineRelation.h"

void MachineProperties::Describe(gh::TypeBuilder<MachineProperties>& t) {
    t.Field("DetailMachineType", &MachineProperties::DetailMachineType)
        .Field("machineType", &MachineProperties::machineType);
}

void MachineRelation::Describe(gh::TypeBuilder<MachineRelation>& t) {
    t.Field("DetailOfIndiaMachine", &MachineRelation::DetailOfIndiaMachine)
        .Field("machineType_", &MachineRelation::machineType_);
}
