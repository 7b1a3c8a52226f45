/*
 * Exposes three enumeration values as named fields of a singleton, with starting values and no
 * behaviour of its own.
 */
#pragma once
// A scene holder of the second map's key enumerations; nothing reads it.

#include <string_view>

#include "engine/reflect/TypeInfo.h"
#include "src/factory/registry/FactoryEnums.h"
#include "src/framework/IndiaTypeOfMessage.h"
#include "src/framework/OxSingletonMono.h"
#include "src/framework/TypeOfIndiaMachine.h"

class IndiaTypeEnum : public Oxbow::OxSingletonMono<IndiaTypeEnum> {
public:
    static constexpr std::string_view FullTypeName = "IndiaTypeEnum";

    IndiaTypeOfMessage indiaTypeOfMessage = IndiaTypeOfMessage::IndiaFindTriggerPoint;
    ProcessFlow processFlow = ProcessFlow::Flow_1;
    TypeOfIndiaMachine typeOfIndiaMachine = TypeOfIndiaMachine::Machine1;

    // The field names are plain strings, apart from the members they point to, so renaming a
    // member in C++ leaves the described name as it was.
    static void Describe(gh::TypeBuilder<IndiaTypeEnum>& t) {
        t.Field("indiaTypeOfMessage", &IndiaTypeEnum::indiaTypeOfMessage)
            .Field("processFlow", &IndiaTypeEnum::processFlow)
            .Field("typeOfIndiaMachine", &IndiaTypeEnum::typeOfIndiaMachine);
    }
};
