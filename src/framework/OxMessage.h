#pragma once
// The text-only message bus, a plain singleton that lives for the whole run: handlers of one text
// argument under text keys, called in order of registration. A handler whose owner has been
// destroyed is skipped and dropped.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/framework/OxDelegate.h"
#include "src/framework/OxSingleton.h"

namespace Oxbow {

class OxMessage : public OxSingleton<OxMessage> {
public:
    using MessageDelegate = OxDelegate<const std::string&>;

    // Appends the listener (a missing key is added first) and logs the number of keys and the key.
    void RegisterEvent(const std::string& eventKey, const MessageDelegate& listener);
    // Takes one occurrence of the listener out of the key's list; an emptied key is removed.
    void RemoveEvent(const std::string& eventKey, const MessageDelegate& listener);
    // Removes the key outright.
    void RemoveEvent(const std::string& eventKey);
    bool Own(const std::string& eventKey) const;
    // An empty id is logged and sends nothing.
    void SendMessage(const std::string& eventID, const std::string& messageInfo);

    std::size_t ListenerCount(const std::string& eventKey) const;

private:
    friend class OxSingleton<OxMessage>;
    OxMessage() = default;

    std::unordered_map<std::string, std::vector<MessageDelegate>> eventListeners;
};

}  // namespace Oxbow
