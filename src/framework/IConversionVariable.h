#pragma once
// Key-name conversions of the factory classes: an enumeration value becomes the bus key text of
// its declared name. `IConversionVariable` is the first map's (`Transformation_M`),
// `IIndiaConversionVariable` the second map's (`Transformation`). An implementation either names
// any value (AnyKeyName) or only its map's key enumerations, giving "" for any other
// (FirstMapKeyName: TypeOfMessage and MachineType; SecondMapKeyName: IndiaTypeOfMessage and
// TypeOfIndiaMachine). An empty key reaches no handler on the bus.
//
//     class CarMove : public gh::Component, public Oxbow::IConversionVariable {
//         std::string Transformation_M(const Oxbow::EnumKey& value) override { return
//         Oxbow::FirstMapKeyName(value); }
//     };
//     ... Transformation_M(MachineType::Machine3_2)   // "Machine3_2"

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/reflect/EnumInfo.h"
#include "src/framework/IndiaTypeOfMessage.h"
#include "src/framework/MachineType.h"
#include "src/framework/TypeOfIndiaMachine.h"
#include "src/framework/TypeOfMessage.h"

namespace Oxbow {

// An enumeration that has a name table (DescribeEnum).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
    { DescribeEnum(e) } -> std::convertible_to<std::span<const gh::EnumEntry<E>>>;
};

// Any named enumeration's value, as a conversion sees it: which enumeration, and its declared
// name (empty for a number the enumeration does not name).
class EnumKey {
public:
    template <NamedEnum E>
    EnumKey(E value) : type_(typeid(E)), name_(gh::EnumInfo<E>::Name(value)) {}

    template <class E>
    bool Is() const {
        return type_ == std::type_index(typeid(E));
    }
    std::string_view name() const { return name_; }

private:
    std::type_index type_;
    std::string_view name_;
};

// The declared name of any value.
inline std::string AnyKeyName(const EnumKey& value) {
    return std::string(value.name());
}
// The name of a TypeOfMessage or MachineType value, else "".
inline std::string FirstMapKeyName(const EnumKey& value) {
    return value.Is<TypeOfMessage>() || value.Is<MachineType>() ? AnyKeyName(value) : std::string();
}
// The name of an IndiaTypeOfMessage or TypeOfIndiaMachine value, else "".
inline std::string SecondMapKeyName(const EnumKey& value) {
    return value.Is<IndiaTypeOfMessage>() || value.Is<TypeOfIndiaMachine>() ? AnyKeyName(value)
                                                                            : std::string();
}

class IConversionVariable {
public:
    virtual ~IConversionVariable() = default;
    virtual std::string Transformation_M(const EnumKey& value) = 0;
};

class IIndiaConversionVariable {
public:
    virtual ~IIndiaConversionVariable() = default;
    virtual std::string Transformation(const EnumKey& value) = 0;
};

}  // namespace Oxbow
