#include "src/framework/OxMessageT.h"

#include <algorithm>

#include "engine/reflect/EnumInfo.h"

namespace Oxbow {

template <class H>
void OxMessageT::Add(Listeners<H>& map, std::string_view key, const H& handler, DelegeteType dt) {
    if (dt != DelegeteType::SINGULAR && dt != DelegeteType::MULTIPLE) return;
    if (key.empty() || !handler.IsBound()) return;
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(std::string(key), std::make_shared<std::vector<H>>()).first;
    std::shared_ptr<std::vector<H>>& list = it->second;
    if (list.use_count() > 1)
        list = std::make_shared<std::vector<H>>(*list);  // a delivery is running over it
    list->push_back(handler);
}

template <class H, class P>
void OxMessageT::Deliver(Listeners<H>& map, std::string_view key, P payload) {
    auto it = map.find(key);
    if (it == map.end()) return;
    const std::shared_ptr<const std::vector<H>> snapshot = it->second;
    bool sawDead = false;
    for (const H& handler : *snapshot)
        if (!handler.Invoke(payload)) sawDead = true;
    if (sawDead) DropDead(map, key);
}

template <class H>
void OxMessageT::DropDead(Listeners<H>& map, std::string_view key) {
    auto it = map.find(key);
    if (it == map.end()) return;
    std::shared_ptr<std::vector<H>>& list = it->second;
    if (list.use_count() > 1) list = std::make_shared<std::vector<H>>(*list);
    std::erase_if(*list, [](const H& h) { return !h.IsAlive(); });
    if (list->empty()) map.erase(it);
}

template <class H>
std::size_t OxMessageT::Count(const Listeners<H>& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second->size();
}

void OxMessageT::RegisterEvent_M(std::string_view eventType, const MessageDelegate& delegete,
                                 DelegeteType dt) {
    Add(eventListeners, eventType, delegete, dt);
}

void OxMessageT::RegisterEvent_M(std::string_view eventType, const MessageDelegateCar& delegete,
                                 DelegeteType dt) {
    Add(eventListenersCar, eventType, delegete, dt);
}

void OxMessageT::SendMessage_M(std::string_view eventID, std::string_view dataContent) {
    if (eventID.empty() || !eventListeners.contains(eventID)) return;
    const std::string text(dataContent);
    Deliver<MessageDelegate, const std::string&>(eventListeners, eventID, text);
}

void OxMessageT::SendMessage_M(std::string_view eventID, gh::SceneObject* dataContent) {
    if (eventID.empty() || !dataContent || !dataContent->IsAlive()) return;
    Deliver<MessageDelegateCar, gh::SceneObject*>(eventListenersCar, eventID, dataContent);
}

void OxMessageT::RemoveEvent_M(std::string_view eventID, const MessageDelegate&) {
    if (auto it = eventListeners.find(eventID); it != eventListeners.end()) eventListeners.erase(it);
}

void OxMessageT::RemoveEvent_M(std::string_view eventID, const MessageDelegateCar&) {
    if (auto it = eventListenersCar.find(eventID); it != eventListenersCar.end()) eventListenersCar.erase(it);
}

void OxMessageT::SendMessage(TypeOfMessage message, std::string_view value) {
    SendMessage_M(gh::EnumInfo<TypeOfMessage>::Name(message), value);
}

void OxMessageT::DestroyOxMessageT() {
    if (OxMessageT* bus = Existing()) gh::Object::Destroy(bus->gameObject());
}

std::size_t OxMessageT::ListenerCount(std::string_view key) const {
    return Count(eventListeners, key);
}

std::size_t OxMessageT::CarListenerCount(std::string_view key) const {
    return Count(eventListenersCar, key);
}

}  // namespace Oxbow
