#pragma once
// The scene-wide message bus. A sender names an event by a text key (a TypeOfMessage,
// IndiaTypeOfMessage, MachineType or TypeOfIndiaMachine name, often followed by a station, room or
// entrance id) and hands over a text or a scene object; every handler registered under that key
// for that payload kind is called at once, in the order of registration, inside the sender's
// call. Each delivery calls the list the key held when the send began. A handler whose owner has
// been destroyed is skipped and dropped. Start-up destroys the bus at every map load, so all
// registrations end with their map.
//
//     auto& bus = Oxbow::OxMessageT::Instance();
//     bus.RegisterEvent_M("UpdateQueueNum301", {this, &TargetQueue::UpdateQueueNum},
//     Oxbow::DelegeteType::SINGULAR); bus.SendMessage("UpdateQueueNum301", "");

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "src/framework/DelegeteType.h"
#include "src/framework/OxDelegate.h"
#include "src/framework/OxSingletonMono.h"
#include "src/framework/TypeOfMessage.h"

namespace Oxbow {

class OxMessageT : public OxSingletonMono<OxMessageT> {
public:
    static constexpr std::string_view FullTypeName = "Oxbow.OxMessageT";

    // A text handler and a scene-object handler.
    using MessageDelegate = OxDelegate<const std::string&>;
    using MessageDelegateCar = OxDelegate<gh::SceneObject*>;

    // Appends the handler to the key's list of its kind (the same handler twice is called twice).
    // A kind other than SINGULAR or MULTIPLE, an empty key or an unbound handler adds nothing.
    void RegisterEvent_M(std::string_view eventType, const MessageDelegate& delegete, DelegeteType dt);
    void RegisterEvent_M(std::string_view eventType, const MessageDelegateCar& delegete, DelegeteType dt);

    // Delivers the payload to the key's handlers of its kind; no handler, an empty key or a missing
    // scene object: nothing happens.
    void SendMessage_M(std::string_view eventID, std::string_view dataContent);
    void SendMessage_M(std::string_view eventID, gh::SceneObject* dataContent);

    // Removes the key's whole list of the kind of `method`, whichever handler `method` names.
    void RemoveEvent_M(std::string_view eventID, const MessageDelegate& method);
    void RemoveEvent_M(std::string_view eventID, const MessageDelegateCar& method);

    void SendMessage(TypeOfMessage message, std::string_view value);
    void SendMessage(std::string_view message, std::string_view value) { SendMessage_M(message, value); }
    void SendMessage(std::string_view message, gh::SceneObject* value) { SendMessage_M(message, value); }

    // Destroys the bus's object with every registration, when a bus exists; the next Instance()
    // makes a new, empty one.
    static void DestroyOxMessageT();

    // Handlers currently listed under a key (dead ones included until a send drops them).
    std::size_t ListenerCount(std::string_view key) const;
    std::size_t CarListenerCount(std::string_view key) const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Lists are shared with the deliveries running over them and copied before a change.
    template <class H>
    using Listeners =
        std::unordered_map<std::string, std::shared_ptr<std::vector<H>>, KeyHash, std::equal_to<>>;

    template <class H>
    static void Add(Listeners<H>& map, std::string_view key, const H& handler, DelegeteType dt);
    template <class H, class P>
    static void Deliver(Listeners<H>& map, std::string_view key, P payload);
    template <class H>
    static void DropDead(Listeners<H>& map, std::string_view key);
    template <class H>
    static std::size_t Count(const Listeners<H>& map, std::string_view key);

    Listeners<MessageDelegate> eventListeners;
    Listeners<MessageDelegateCar> eventListenersCar;
};

}  // namespace Oxbow
