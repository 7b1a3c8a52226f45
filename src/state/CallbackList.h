#pragma once
// An ordered list of callbacks that other objects subscribe to directly (the hub's currency and
// task events). Raising calls them in subscription order, synchronously. A callback may
// subscribe or unsubscribe (itself or another) while the list is being raised: a removed
// callback is not called again, one added during a raise is first called by the next raise.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class CallbackList {
public:
    using Func = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Adds `fn` at the end; the id removes it again. An empty function is not added (id 0).
    Id Subscribe(Func fn) {
        if (!fn) return 0;
        const Id id = nextId_++;
        entries_.push_back(Entry{id, std::make_shared<const Func>(std::move(fn))});
        return id;
    }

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
            if (fn) (*fn)(args...);
        }
        if (--raising_ == 0 && pruned_) {
            std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
            pruned_ = false;
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.fn ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<const Func> fn;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
    int raising_ = 0;
    bool pruned_ = false;
};
