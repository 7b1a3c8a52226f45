#pragma once
// An ordered list of callbacks that other objects subscribe to directly (the hub's currency and
// task events). Raising calls them in subscription order, synchronously. A callback may
// subscribe or unsubscribe (itself or another) while the list is being raised: a removed
// callback is not called again, one added during a raise is first called by the next raise.
// A callback subscribed with an owner (a component, a scene object) lives as long as its owner:
// once the owner is destroyed it is skipped and dropped, as the message bus does.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

template <class... Args>
class CallbackList {
public:
    using Func = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Adds `fn` at the end; the id removes it again. An empty function is not added (id 0).
    Id Subscribe(Func fn) { return Add(nullptr, std::move(fn)); }
    // The same, bound to the life of `owner` (no owner: as above).
    Id Subscribe(gh::Object* owner, Func fn) { return Add(owner, std::move(fn)); }

    // Removes the callback of that id; false when it is not in the list.
    bool Unsubscribe(Id id) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].id != id || !entries_[i].fn) continue;
            if (raising_ > 0) {
                entries_[i].fn.reset();  // dropped once the outermost raise ends
                pruned_ = true;
            } else {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    void Raise(const Args&... args) {
        if (entries_.empty()) return;
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<const Func> fn = entries_[i].fn;  // stays alive if it unsubscribes
            if (!fn) continue;
            if (!Alive(entries_[i])) {
                entries_[i].fn.reset();
                pruned_ = true;
                continue;
            }
            (*fn)(args...);
        }
        if (--raising_ == 0 && pruned_) {
            std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
            pruned_ = false;
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.fn && Alive(e) ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<const Func> fn;
        bool hasOwner = false;
        gh::Ref<gh::Object> owner;
    };

    Id Add(gh::Object* owner, Func fn) {
        if (!fn) return 0;
        const Id id = nextId_++;
        entries_.push_back(Entry{id, std::make_shared<const Func>(std::move(fn)), owner != nullptr,
                                 gh::Ref<gh::Object>(owner)});
        return id;
    }
    static bool Alive(const Entry& e) { return !e.hasOwner || e.owner.GetObject() != nullptr; }
    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int raising_ = 0;
    bool pruned_ = false;
};
