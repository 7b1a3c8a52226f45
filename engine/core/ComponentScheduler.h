#pragma once
// The engine's seam to delayed calls and routines: Component's Invoke and StartRoutine verbs
// forward here, and the object model reports deactivation and destruction. engine/sched
// implements it; core does not depend on that module.

#include <cstdint>
#include <string_view>

namespace gh {

class Component;
class Routine;
using RoutineId = std::uint64_t;  // 0: no routine

class ComponentScheduler {
public:
    virtual ~ComponentScheduler() = default;

    // interval < 0: call once.
    virtual void Invoke(Component& c, std::string_view method, float delay, float interval) = 0;
    virtual void CancelInvoke(Component& c, std::string_view method) = 0;            // empty: all of c's
    virtual bool IsInvoking(const Component& c, std::string_view method) const = 0;  // empty: any

    virtual RoutineId StartRoutine(Component& c, Routine&& routine) = 0;
    virtual RoutineId StartRoutine(Component& c, std::string_view method) = 0;
    virtual void StopRoutine(Component& c, std::string_view method) = 0;
    virtual void StopRoutine(Component& c, RoutineId id) = 0;
    virtual void StopAllRoutines(Component& c) = 0;

    // The component's object left the active hierarchy: its routines end.
    virtual void ComponentDeactivated(Component& c) = 0;
    // The component was destroyed: its routines end and its delayed calls are dropped.
    virtual void ComponentDestroyed(Component& c) = 0;
};

}  // namespace gh
