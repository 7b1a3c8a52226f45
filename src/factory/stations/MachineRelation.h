/*
 * Tags a slot object with two values of one enum, both starting at station 1 defaults, and exposes
 * them through Describe.
 */
#pragma once
// The second map's slot tag, twin of MachineProperties.

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/TypeOfIndiaMachine.h"

class MachineRelation : public gh::Component {
public:
    TypeOfIndiaMachine DetailOfIndiaMachine = TypeOfIndiaMachine::Machine1_1;
    TypeOfIndiaMachine machineType_ = TypeOfIndiaMachine::Machine1;

    static void Describe(gh::TypeBuilder<MachineRelation>& t);
};
