#include "src/framework/OxMessage.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Oxbow {

void OxMessage::RegisterEvent(const std::string& eventKey, const MessageDelegate& listener) {
    std::vector<MessageDelegate>& list = eventListeners[eventKey];
    if (listener.IsBound()) list.push_back(listener);
    gh::Log::Info("allMessageDic:" + std::to_string(eventListeners.size()) + eventKey);
}

void OxMessage::RemoveEvent(const std::string& eventKey, const MessageDelegate& listener) {
    if (!Own(eventKey)) return;
    std::vector<MessageDelegate>& list = eventListeners[eventKey];
    auto it =
        std::find_if(list.begin(), list.end(), [&](const MessageDelegate& h) { return h.SameAs(listener); });
    if (it != list.end()) list.erase(it);
    if (list.empty()) eventListeners.erase(eventKey);
}

void OxMessage::RemoveEvent(const std::string& eventKey) {
    eventListeners.erase(eventKey);
}

bool OxMessage::Own(const std::string& eventKey) const {
    return eventListeners.contains(eventKey);
}

void OxMessage::SendMessage(const std::string& eventID, const std::string& messageInfo) {
    if (eventID.empty()) {
        gh::Log::Error("eventID为Null-->>");
        return;
    }
    auto it = eventListeners.find(eventID);
    if (it == eventListeners.end()) return;
    const std::vector<MessageDelegate> snapshot = it->second;  // handlers may change the lists
    bool sawDead = false;
    for (const MessageDelegate& h : snapshot)
        if (!h.Invoke(messageInfo)) sawDead = true;
    if (!sawDead) return;
    it = eventListeners.find(eventID);
    if (it == eventListeners.end()) return;
    std::erase_if(it->second, [](const MessageDelegate& h) { return !h.IsAlive(); });
    if (it->second.empty()) eventListeners.erase(it);
}

std::size_t OxMessage::ListenerCount(const std::string& eventKey) const {
    auto it = eventListeners.find(eventKey);
    return it == eventListeners.end() ? 0 : it->second.size();
}

}  // namespace Oxbow
