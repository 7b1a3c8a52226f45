#pragma once
// An ordered list of handlers given an agent (a point's angry action, a link's reach and leave
// callbacks). Handlers are bound to their owner's life: a destroyed owner's handler is skipped.
// A list is not copied with its component: a clone starts with an empty list and its own
// components subscribe again. Handlers are only ever added, to a deque, so a listed handler stays
// where it is while the list grows during a call, and is called where it lies (a copy of a bound
// member function would cost a heap call per handler per call).

#include <cstddef>
#include <deque>

#include "src/framework/OxDelegate.h"

class OxAILerp;

class AgentCallbacks {
public:
    using Handler = Oxbow::OxDelegate<OxAILerp*>;

    AgentCallbacks() = default;
    AgentCallbacks(const AgentCallbacks&) {}
    AgentCallbacks& operator=(const AgentCallbacks&) { return *this; }

    void Add(const Handler& handler) {
        if (handler.IsBound()) handlers_.push_back(handler);
    }
    // Adds the handler unless the same one is listed already.
    void AddOnce(const Handler& handler) {
        if (!Contains(handler)) Add(handler);
    }
    bool Contains(const Handler& handler) const {
        for (const Handler& h : handlers_)
            if (h.SameAs(handler)) return true;
        return false;
    }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    // Calls every handler listed when the call began, in order.
    void Invoke(OxAILerp* agent) const {
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n && i < handlers_.size(); ++i) {
            handlers_[i].Invoke(agent);
        }
    }

private:
    std::deque<Handler> handlers_;
};
