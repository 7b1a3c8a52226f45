#include "engine/reflect/TypeRegistry.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace gh {

TypeRegistry::~TypeRegistry() {
    if (engine_) engine_->SetExecutionOrderSource({});
}

TypeRegistry& TypeRegistry::Of(Engine& engine) {
    if (auto* r = engine.FindModule<TypeRegistry>()) return *r;
    auto& r = engine.AddModule(std::make_unique<TypeRegistry>());
    r.engine_ = &engine;
    engine.SetExecutionOrderSource([reg = &r](const std::type_info& t) { return reg->ExecutionOrder(t); });
    RegisterCoreTypes(r);
    return r;
}

TypeRegistry& TypeRegistry::Current() {
    return Of(Engine::Current());
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto it = byName_.find(info->name);
    if (it != byName_.end()) {
        if (*it->second->type != *info->type)
            Log::Error("TypeRegistry: the name '" + info->name + "' is already taken by another type");
        return *it->second;
    }
    const TypeInfo* raw = info.get();
    byType_[std::type_index(*raw->type)] = raw;
    order_.push_back(raw);
    byName_.emplace(raw->name, std::move(info));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::BaseChain(const TypeInfo& type) const {
    std::vector<const TypeInfo*> chain{&type};
    for (std::size_t i = 0; i < chain.size() && i < 64; ++i)
        for (const std::type_info* b : chain[i]->bases)
            if (const TypeInfo* bi = Find(*b)) chain.push_back(bi);
    return chain;
}

namespace {
// Calls `visit` on the type and its registered bases in BaseChain's order until it returns
// true; the walk keeps its list on the stack (delayed calls look methods up every time they fire).
template <class Registry, class F>
bool WalkChain(const Registry& registry, const TypeInfo& type, F&& visit) {
    constexpr std::size_t kMost = 128;
    std::array<const TypeInfo*, kMost> chain;
    std::size_t n = 0;
    chain[n++] = &type;
    for (std::size_t i = 0; i < n; ++i) {
        if (visit(*chain[i])) return true;
        if (i >= 64) continue;
        for (const std::type_info* b : chain[i]->bases)
            if (const TypeInfo* bi = registry.Find(*b); bi && n < kMost) chain[n++] = bi;
    }
    return false;
}
}  // namespace

bool TypeRegistry::IsA(const TypeInfo& type, const TypeInfo& base) const {
    return WalkChain(*this, type, [&](const TypeInfo& t) { return &t == &base; });
}

Component* TypeRegistry::AddComponent(SceneObject& object, std::string_view typeName) const {
    const TypeInfo* info = Find(typeName);
    if (!info || !info->isComponent) {
        Log::Error("AddComponent: unknown component type '" + std::string(typeName) + "' on '" + object.name +
                   "'");
        return nullptr;
    }
    if (!info->create) {
        Log::Error("AddComponent: '" + info->name + "' cannot be added (abstract) on '" + object.name + "'");
        return nullptr;
    }
    return object.AddComponent(info->create());
}

TypeRegistry::FieldMatch TypeRegistry::FindField(const TypeInfo& type, std::string_view name) const {
    FieldMatch found;
    WalkChain(*this, type, [&](const TypeInfo& t) {
        for (const FieldInfo& f : t.fields)
            if (f.name == name) {
                found = {&f, &t};
                return true;
            }
        return false;
    });
    return found;
}

std::vector<TypeRegistry::FieldMatch> TypeRegistry::AllFields(const TypeInfo& type) const {
    std::vector<FieldMatch> out;
    auto chain = BaseChain(type);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out.push_back({&f, *it});
    return out;
}

void* TypeRegistry::FieldAddress(Component& c, const FieldMatch& match) const {
    if (!match || !match.owner->fromComponent) return nullptr;
    void* self = match.owner->fromComponent(&c);
    return self ? match.field->address(self) : nullptr;
}

TypeRegistry::MethodMatch TypeRegistry::FindMethod(const TypeInfo& type, std::string_view name) const {
    MethodMatch found;
    WalkChain(*this, type, [&](const TypeInfo& t) {
        for (const MethodInfo& m : t.methods)
            if (m.name == name) {
                found = {&m, &t};
                return true;
            }
        return false;
    });
    return found;
}

bool TypeRegistry::HasMethod(const Component& c, std::string_view name) const {
    const TypeInfo* t = TypeOf(c);
    return t && FindMethod(*t, name);
}

bool TypeRegistry::Call(Component& c, std::string_view method, const MethodArg& arg,
                        MethodResult* result) const {
    const TypeInfo* t = TypeOf(c);
    if (!t) {
        Log::Error("Call '" + std::string(method) + "': the type of a component on '" + c.name() +
                   "' is not registered");
        return false;
    }
    MethodMatch m = FindMethod(*t, method);
    if (!m) {
        Log::Error("Call: '" + t->name + "' on '" + c.name() + "' has no method '" + std::string(method) +
                   "'");
        return false;
    }
    void* self = m.owner->fromComponent ? m.owner->fromComponent(&c) : nullptr;
    if (!self) return false;
    if (!m.method->call(self, arg, result)) {
        Log::Error("Call: wrong argument kind for '" + t->name + "." + std::string(method) + "' on '" +
                   c.name() + "'");
        return false;
    }
    return true;
}

int TypeRegistry::SendMessage(SceneObject& object, std::string_view method, const MethodArg& arg) const {
    std::vector<Ref<Component>> receivers;
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (c && c->IsAlive() && HasMethod(*c, method)) receivers.emplace_back(c);
    }
    int n = 0;
    for (auto& r : receivers)
        if (Component* c = r.Get())
            if (Call(*c, method, arg)) ++n;
    return n;
}

int TypeRegistry::ExecutionOrder(const std::type_info& type) const {
    const TypeInfo* t = Find(type);
    return t ? t->order : 0;
}

namespace {
struct TransformFields {
    static void Describe(TypeBuilder<Transform>& t) {
        t.Field("localPosition", &Transform::localPosition)
            .Field("localRotation", &Transform::localRotation)
            .Field("localScale", &Transform::localScale);
    }
};
}  // namespace

void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Register<Component>("Component");
    const TypeInfo& t = registry.Register<Transform>("Transform");
    // Transform has no Describe of its own; its pose fields are listed here.
    TypeBuilder<Transform> b(const_cast<TypeInfo&>(t));
    if (t.fields.empty()) TransformFields::Describe(b);
}

}  // namespace gh
