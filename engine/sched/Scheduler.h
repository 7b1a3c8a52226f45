#pragma once
// engine/sched: named delayed calls and routines. Component::Invoke / InvokeRepeating /
// CancelInvoke resolve the method name in the type registry when scheduled (an unknown name
// is a logged error) and call it on the scaled game clock; a delayed call still fires while
// its object is inactive and is dropped when its component is destroyed. Routines
// (Routine.h) belong to the component that started them and end when its object is
// deactivated or destroyed, or to an explicit RoutineHost. Scheduler::Of(engine) installs
// this into an engine: delayed calls run in the Invokes step, routines in the Routines step.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ComponentScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/sched/Routine.h"

namespace gh {

class RoutineHost;

class Scheduler final : public EngineModule, public ComponentScheduler {
public:
    explicit Scheduler(Engine& engine);
    ~Scheduler() override;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The engine's scheduler, installed on first use.
    static Scheduler& Of(Engine& engine);
    static Scheduler& Current();

    // A routine owned by nobody (runs until it ends, is stopped, or the engine shuts down).
    RoutineId Start(Routine&& routine);
    void Stop(RoutineId id);
    bool IsRunning(RoutineId id) const;

    std::size_t routineCount() const;
    std::size_t invokeCount() const;

    // ComponentScheduler
    void Invoke(Component& c, std::string_view method, float delay, float interval) override;
    void CancelInvoke(Component& c, std::string_view method) override;
    bool IsInvoking(const Component& c, std::string_view method) const override;
    RoutineId StartRoutine(Component& c, Routine&& routine) override;
    RoutineId StartRoutine(Component& c, std::string_view method) override;
    void StopRoutine(Component& c, std::string_view method) override;
    void StopRoutine(Component& c, RoutineId id) override;
    void StopAllRoutines(Component& c) override;
    void ComponentDeactivated(Component& c) override;
    void ComponentDestroyed(Component& c) override;

private:
    friend class RoutineHost;
    struct Task {
        RoutineId id = 0;
        Routine::Handle root;
        bool hasOwner = false;
        Ref<Component> owner;
        std::uint64_t ownerId = 0;
        RoutineHost* host = nullptr;
        std::string name;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };
    struct Entry {
        std::uint64_t seq = 0;
        Ref<Component> target;
        std::uint64_t ownerId = 0;
        std::string method;
        double due = 0.0;
        float interval = 0.0f;
        bool repeating = false;
        bool cancelled = false;
        int firedFrame = -1;
    };

    RoutineId Launch(Routine&& routine, Component* owner, RoutineHost* host, std::string name);
    void Resume(Task& t);
    void StopTask(Task& t);
    void Finish(Task& t);
    template <class Pred>
    void StopWhere(Pred pred);
    void RunInvokes();
    void RunRoutines();
    void Compact();

    Engine& engine_;
    std::vector<StageHookId> hooks_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::unordered_map<std::uint64_t, int> tasksByOwner_;
    std::vector<Entry> invokes_;
    std::unordered_map<std::uint64_t, int> invokesByOwner_;
    std::unordered_set<RoutineHost*> hosts_;
    RoutineId nextId_ = 1;
    std::uint64_t nextSeq_ = 1;
};

// Owns routines outside any component (framework singletons, plain classes); they end when
// the host is destroyed or stops them.
class RoutineHost {
public:
    RoutineHost() = default;
    ~RoutineHost();
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

    RoutineId StartRoutine(Routine&& routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRunning(RoutineId id) const;

private:
    friend class Scheduler;
    Scheduler* scheduler_ = nullptr;
};

}  // namespace gh
