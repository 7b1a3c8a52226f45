#pragma once
// engine/reflect: the one reflection table of the game. Each component type has one
// `static void Describe(gh::TypeBuilder<T>&)` listing its fields (defaults come from the
// constructor), its methods callable by name, its base class and its execution order. The
// registry keeps these tables by type name; scene loading, templates, clip events, delayed
// calls and routines by name all use it. Registration is explicit: one
// `Register...Types(TypeRegistry&)` per module, called from main and from test fixtures.
// Enumerations use EnumInfo<E> (EnumInfo.h).

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class TypeRegistry : public EngineModule {
public:
    TypeRegistry() = default;
    ~TypeRegistry() override;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The engine's registry, made on first use; the engine takes execution orders from it.
    static TypeRegistry& Of(Engine& engine);
    static TypeRegistry& Current();

    // Registers T under `name` and runs T::Describe when T has one. Component types that are
    // not abstract get a factory.
    template <class T>
    const TypeInfo& Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // The registered table of the component's own (most derived) type.
    const TypeInfo* TypeOf(const Component& c) const { return Find(typeid(c)); }
    const std::vector<const TypeInfo*>& All() const { return order_; }

    bool IsA(const TypeInfo& type, const TypeInfo& base) const;
    std::vector<const TypeInfo*> BaseChain(const TypeInfo& type) const;  // the type first

    // Adds a component by type name (logged error and nullptr when unknown or abstract).
    Component* AddComponent(SceneObject& object, std::string_view typeName) const;

    struct FieldMatch {
        const FieldInfo* field = nullptr;
        const TypeInfo* owner = nullptr;  // the table that declares it
        explicit operator bool() const { return field != nullptr; }
    };
    FieldMatch FindField(const TypeInfo& type, std::string_view name) const;
    // Every field of the type, base class fields first.
    std::vector<FieldMatch> AllFields(const TypeInfo& type) const;
    // Address of a field of a component (nullptr when it has none of that name).
    void* FieldAddress(Component& c, const FieldMatch& match) const;

    struct MethodMatch {
        const MethodInfo* method = nullptr;
        const TypeInfo* owner = nullptr;
        explicit operator bool() const { return method != nullptr; }
    };
    MethodMatch FindMethod(const TypeInfo& type, std::string_view name) const;
    bool HasMethod(const Component& c, std::string_view name) const;

    // Calls a method by name on a component; unknown names and argument kinds are logged
    // errors and return false.
    bool Call(Component& c, std::string_view method, const MethodArg& arg = {},
              MethodResult* result = nullptr) const;
    // Calls the method on every component of the object that has it; returns how many did.
    int SendMessage(SceneObject& object, std::string_view method, const MethodArg& arg = {}) const;

    int ExecutionOrder(const std::type_info& type) const;

private:
    const TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    std::vector<const TypeInfo*> order_;
    Engine* engine_ = nullptr;
};

// Registers the engine's own component types (Component, Transform).
void RegisterCoreTypes(TypeRegistry& registry);

template <class T>
const TypeInfo& TypeRegistry::Register(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = &typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        info->isComponent = true;
        info->fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                      !std::is_same_v<T, Transform>)
            info->create = [] { return MakeComponent<T>(); };
    }
    std::string keep = info->name;
    TypeBuilder<T> builder(*info);
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) T::Describe(builder);
    info->name = keep;  // the registered name wins over TypeBuilder::Name
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>)
        if (info->bases.empty()) info->bases.push_back(&typeid(Component));
    return Add(std::move(info));
}

}  // namespace gh
