#pragma once
// Engine-internal: while a scope is open on this thread, every Ref copied or assigned is
// noted, so that a clone can point the copied Refs at the copies of their targets.

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Ref.h"

namespace gh {

class RefRemapScope {
public:
    RefRemapScope();
    ~RefRemapScope();
    RefRemapScope(const RefRemapScope&) = delete;
    RefRemapScope& operator=(const RefRemapScope&) = delete;

    // Points every noted Ref whose target is a key of `map` at the mapped object, then closes.
    void Apply(const std::unordered_map<Object*, Object*>& map);

private:
    friend class RefBase;
    RefRemapScope* previous_;
    std::unordered_set<RefBase*> noted_;
};

}  // namespace gh
