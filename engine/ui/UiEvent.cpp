#include "engine/ui/UiEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace gh {

UiEventBase::ListenerId UiEventBase::Add(const Component* owner, std::shared_ptr<void> fn) {
    ListenerId id = nextId_++;
    listeners_.push_back(
        {id, owner != nullptr, Ref<Component>(const_cast<Component*>(owner)), std::move(fn)});
    return id;
}

void UiEventBase::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UiEventBase::RemoveAllListeners() {
    listeners_.clear();
}

std::vector<UiEventBase::Listener> UiEventBase::Snapshot() {
    std::erase_if(listeners_, [](const Listener& l) { return !Live(l); });
    return listeners_;
}

void UiEventBase::InvokeCalls(const MethodArg& arg) const {
    if (calls.empty()) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const TypeRegistry& registry = TypeRegistry::Of(*engine);
    // Bound calls may change the list (a handler that rebinds): run over a copy.
    std::vector<PersistentCall> run = calls;
    for (const auto& call : run) {
        SceneObject* target = call.target.Get();
        if (!target) {
            Log::Warning("UI event: the target of '" + call.method + "' is gone");
            continue;
        }
        if (registry.SendMessage(*target, call.method, arg) == 0)
            Log::Error("UI event: no component on '" + target->name + "' has a method '" + call.method + "'");
    }
}

}  // namespace gh
