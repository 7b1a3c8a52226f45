#pragma once
// The tables one Describe function fills for a component type or a plain record: fields
// (typed, addressable), callable methods (no argument, float, int, string, object or asset)
// and the execution order. Field kinds are derived from the C++ member types.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Maths.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/EnumInfo.h"

namespace gh {

struct TypeInfo;
template <class T>
class TypeBuilder;

enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vec2,
    Vec3,
    Quat,
    Color,
    Rect,
    ObjectRef,     // Ref<SceneObject>
    ComponentRef,  // Ref<Component type or interface>
    Asset,         // std::shared_ptr<AssetType>
    List,          // std::vector<element>
    Record,        // plain struct with its own Describe
};

struct FieldType {
    FieldKind kind = FieldKind::Bool;
    std::string typeName;  // for messages
    // Int and Enum
    void (*setInt)(void* field, std::int64_t v) = nullptr;
    std::int64_t (*getInt)(const void* field) = nullptr;
    // Enum
    bool (*parseEnum)(void* field, std::string_view name) = nullptr;
    std::string (*formatEnum)(const void* field) = nullptr;
    // ObjectRef and ComponentRef: false when the target is not of the field's type
    bool (*setRef)(void* field, Object* target) = nullptr;
    Object* (*getRef)(const void* field) = nullptr;
    // ComponentRef: the matching component on an object (nullptr when none)
    Object* (*pick)(SceneObject& object) = nullptr;
    // Asset
    const std::type_info* assetType = nullptr;
    bool (*setAsset)(void* field, const std::shared_ptr<Asset>& asset) = nullptr;
    std::shared_ptr<Asset> (*getAsset)(const void* field) = nullptr;
    // List
    const FieldType* element = nullptr;
    std::size_t (*listSize)(const void* field) = nullptr;
    void (*listResize)(void* field, std::size_t n) = nullptr;
    void* (*listAt)(void* field, std::size_t i) = nullptr;
    // Record
    const TypeInfo* (*record)() = nullptr;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void* self)> address;  // self points at the declaring type
    // A reference or asset that data may leave unset (content checks skip it).
    bool optional = false;
};

// Argument of a call by name (clip events, delayed calls, SendMessage).
using MethodArg = std::variant<std::monostate, float, int, std::string, SceneObject*, std::shared_ptr<Asset>>;
enum class ArgKind { None, Float, Int, String, Object, Asset };

// What a called method returned (empty for void); StartRoutine takes a Routine out of it.
struct MethodResult {
    const std::type_info* type = nullptr;
    std::shared_ptr<void> value;
    template <class R>
    R* As() const {
        return type && *type == typeid(R) ? static_cast<R*>(value.get()) : nullptr;
    }
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const std::type_info* result = nullptr;  // nullptr: void
    // false when the argument cannot be converted to the parameter
    std::function<bool(void* self, const MethodArg& arg, MethodResult* result)> call;
};

struct TypeInfo {
    std::string name;
    const std::type_info* type = nullptr;
    bool isComponent = false;
    int order = 0;
    std::vector<const std::type_info*> bases;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    void* (*fromComponent)(Component*) = nullptr;        // component types: this type's view of it
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsFieldVector : std::false_type {};
template <class T, class A>
struct IsFieldVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
    using Element = T;
};
template <class T>
concept DescribedRecord = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};

template <class M>
FieldType MakeFieldType();

}  // namespace detail

// The field type of a C++ member type (one table per type, made on first use).
template <class M>
const FieldType& FieldTypeOf() {
    static const FieldType type = detail::MakeFieldType<M>();
    return type;
}

// The table of a plain record type with `static void Describe(gh::TypeBuilder<R>&)`.
template <class R>
const TypeInfo& RecordInfo();

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A registered base class whose fields and methods this type has too.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        info_.bases.push_back(&typeid(B));
        return *this;
    }
    // Execution order: lower runs first (creation and updates); default 0.
    TypeBuilder& Order(int order) {
        info_.order = order;
        return *this;
    }
    TypeBuilder& Name(std::string name) {
        info_.name = std::move(name);
        return *this;
    }

    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the described type");
        static_assert(!std::is_function_v<M>, "use Method for member functions");
        info_.fields.push_back({std::move(name), &FieldTypeOf<M>(),
                                [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); }});
        return *this;
    }
    // Marks the field described last as one that data may leave unset.
    TypeBuilder& Optional() {
        if (!info_.fields.empty()) info_.fields.back().optional = true;
        return *this;
    }

    // A method callable by name: void or any return type, no parameter or one of float,
    // double, int, bool, std::string (by value, const ref or string_view), SceneObject*,
    // Ref<SceneObject>, std::shared_ptr<AssetType>.
    template <class F>
    TypeBuilder& Method(std::string name, F fn);

private:
    TypeInfo& info_;
};

// ---- implementation ----

namespace detail {

template <class M>
FieldType MakeFieldType() {
    FieldType t;
    if constexpr (std::is_same_v<M, bool>) {
        t.kind = FieldKind::Bool;
        t.typeName = "bool";
    } else if constexpr (std::is_enum_v<M>) {
        t.kind = FieldKind::Enum;
        t.typeName = "enum";
        t.setInt = [](void* f, std::int64_t v) { *static_cast<M*>(f) = static_cast<M>(v); };
        t.getInt = [](const void* f) { return static_cast<std::int64_t>(*static_cast<const M*>(f)); };
        t.parseEnum = [](void* f, std::string_view n) {
            auto v = EnumInfo<M>::Parse(n);
            if (v) *static_cast<M*>(f) = *v;
            return v.has_value();
        };
        t.formatEnum = [](const void* f) { return EnumInfo<M>::ToString(*static_cast<const M*>(f)); };
    } else if constexpr (std::is_integral_v<M>) {
        t.kind = FieldKind::Int;
        t.typeName = "int";
        t.setInt = [](void* f, std::int64_t v) { *static_cast<M*>(f) = static_cast<M>(v); };
        t.getInt = [](const void* f) { return static_cast<std::int64_t>(*static_cast<const M*>(f)); };
    } else if constexpr (std::is_same_v<M, float>) {
        t.kind = FieldKind::Float;
        t.typeName = "float";
    } else if constexpr (std::is_same_v<M, double>) {
        t.kind = FieldKind::Double;
        t.typeName = "double";
    } else if constexpr (std::is_same_v<M, std::string>) {
        t.kind = FieldKind::String;
        t.typeName = "string";
    } else if constexpr (std::is_same_v<M, Vec2>) {
        t.kind = FieldKind::Vec2;
        t.typeName = "Vec2";
    } else if constexpr (std::is_same_v<M, Vec3>) {
        t.kind = FieldKind::Vec3;
        t.typeName = "Vec3";
    } else if constexpr (std::is_same_v<M, Quat>) {
        t.kind = FieldKind::Quat;
        t.typeName = "Quat";
    } else if constexpr (std::is_same_v<M, Color>) {
        t.kind = FieldKind::Color;
        t.typeName = "Color";
    } else if constexpr (std::is_same_v<M, Rect>) {
        t.kind = FieldKind::Rect;
        t.typeName = "Rect";
    } else if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        t.getRef = [](const void* f) { return static_cast<const M*>(f)->GetObject(); };
        if constexpr (std::is_same_v<Target, SceneObject>) {
            t.kind = FieldKind::ObjectRef;
            t.typeName = "SceneObject";
            t.setRef = [](void* f, Object* o) {
                auto* so = dynamic_cast<SceneObject*>(o);
                if (o && !so) return false;
                *static_cast<M*>(f) = M(so);
                return true;
            };
        } else {
            static_assert(std::is_polymorphic_v<Target>, "Ref fields point at objects or components");
            t.kind = FieldKind::ComponentRef;
            t.typeName = typeid(Target).name();
            t.setRef = [](void* f, Object* o) {
                Target* target = dynamic_cast<Target*>(o);
                if (o && !target) return false;
                *static_cast<M*>(f) = M(target);
                return true;
            };
            t.pick = [](SceneObject& so) -> Object* {
                if constexpr (std::is_same_v<Target, Transform>)
                    return so.transform();
                else
                    return dynamic_cast<Object*>(so.GetComponent<Target>());
            };
        }
    } else if constexpr (IsSharedAsset<M>::value) {
        using A = typename IsSharedAsset<M>::Element;
        t.kind = FieldKind::Asset;
        t.typeName = typeid(A).name();
        t.assetType = &typeid(A);
        t.setAsset = [](void* f, const std::shared_ptr<Asset>& a) {
            auto typed = std::dynamic_pointer_cast<A>(a);
            if (a && !typed) return false;
            *static_cast<M*>(f) = typed;
            return true;
        };
        t.getAsset = [](const void* f) -> std::shared_ptr<Asset> { return *static_cast<const M*>(f); };
    } else if constexpr (IsFieldVector<M>::value) {
        using E = typename IsFieldVector<M>::Element;
        static_assert(!std::is_same_v<E, bool>, "use std::vector<int> or a record for flags");
        t.kind = FieldKind::List;
        t.typeName = "list";
        t.element = &FieldTypeOf<E>();
        t.listSize = [](const void* f) { return static_cast<const M*>(f)->size(); };
        t.listResize = [](void* f, std::size_t n) { static_cast<M*>(f)->resize(n); };
        t.listAt = [](void* f, std::size_t i) -> void* { return &(*static_cast<M*>(f))[i]; };
    } else if constexpr (DescribedRecord<M>) {
        t.kind = FieldKind::Record;
        t.typeName = typeid(M).name();
        t.record = [] { return &RecordInfo<M>(); };
    } else {
        static_assert(sizeof(M) == 0, "this member type cannot be a described field");
    }
    return t;
}

template <class F>
struct MemberFn;
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...)> {
    using Ret = R;
    using Class = C;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};

template <class P>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool> || std::is_integral_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, SceneObject*> || std::is_same_v<D, Ref<SceneObject>>)
        return ArgKind::Object;
    else if constexpr (IsSharedAsset<D>::value)
        return ArgKind::Asset;
    else
        static_assert(sizeof(P) == 0, "unsupported parameter type for a method called by name");
}

// Converts a call argument to the parameter type; nothing when the kinds do not match.
template <class D>
std::optional<D> ConvertArg(const MethodArg& a) {
    if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double> ||
                  (std::is_integral_v<D> && !std::is_same_v<D, bool>) || std::is_same_v<D, bool>) {
        if (std::holds_alternative<std::monostate>(a)) return D{};
        if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        return std::nullopt;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        if (std::holds_alternative<std::monostate>(a)) return D{};
        if (auto* s = std::get_if<std::string>(&a)) return D(*s);
        return std::nullopt;
    } else if constexpr (std::is_same_v<D, SceneObject*> || std::is_same_v<D, Ref<SceneObject>>) {
        if (std::holds_alternative<std::monostate>(a)) return D{};
        if (auto* o = std::get_if<SceneObject*>(&a)) return D(*o);
        return std::nullopt;
    } else {
        using A = typename IsSharedAsset<D>::Element;
        if (std::holds_alternative<std::monostate>(a)) return D{};
        if (auto* p = std::get_if<std::shared_ptr<Asset>>(&a)) {
            auto typed = std::dynamic_pointer_cast<A>(*p);
            if (*p && !typed) return std::nullopt;
            return typed;
        }
        return std::nullopt;
    }
}

}  // namespace detail

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, F fn) {
    using Sig = detail::MemberFn<F>;
    using R = typename Sig::Ret;
    using Args = typename Sig::Args;
    static_assert(std::is_base_of_v<typename Sig::Class, T>, "the method must belong to the described type");
    static_assert(std::tuple_size_v<Args> <= 1, "methods called by name take at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (!std::is_void_v<R>) m.result = &typeid(R);
    if constexpr (std::tuple_size_v<Args> == 1) m.arg = detail::ArgKindOf<std::tuple_element_t<0, Args>>();
    m.call = [fn](void* self, const MethodArg& arg, MethodResult* out) -> bool {
        T* obj = static_cast<T*>(self);
        auto invoke = [&](auto&&... a) -> bool {
            if constexpr (std::is_void_v<R>) {
                (obj->*fn)(std::forward<decltype(a)>(a)...);
            } else {
                R r = (obj->*fn)(std::forward<decltype(a)>(a)...);
                if (out) {
                    out->type = &typeid(R);
                    out->value = std::make_shared<R>(std::move(r));
                }
            }
            return true;
        };
        if constexpr (std::tuple_size_v<Args> == 0) {
            return invoke();
        } else {
            using P = std::remove_cvref_t<std::tuple_element_t<0, Args>>;
            std::optional<P> v = detail::ConvertArg<P>(arg);
            if (!v) return false;
            return invoke(std::move(*v));
        }
    };
    info_.methods.push_back(std::move(m));
    return *this;
}

template <class R>
const TypeInfo& RecordInfo() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = typeid(R).name();
        i.type = &typeid(R);
        TypeBuilder<R> b(i);
        R::Describe(b);
        return i;
    }();
    return info;
}

}  // namespace gh
