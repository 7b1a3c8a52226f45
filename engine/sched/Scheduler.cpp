#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace gh {
namespace {

// Tolerance for time waits, so sums of float frame steps do not miss a due time by a hair.
constexpr double kTimeSlack = 1.0e-6;

std::string Describe(const Component& c, const TypeRegistry& reg) {
    const TypeInfo* t = reg.TypeOf(c);
    return "'" + (t ? t->name : std::string(typeid(c).name())) + "' on '" + c.name() + "'";
}

Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().wait.kind == WaitState::Kind::Child && h.promise().wait.child)
        h = Routine::Handle::from_address(h.promise().wait.child);
    return h;
}

}  // namespace

Scheduler::Scheduler(Engine& engine) : engine_(engine) {
    engine_.SetScheduler(this);
    hooks_.push_back(engine_.AddStageHook(FrameStage::Invokes, [this] { RunInvokes(); }));
    hooks_.push_back(engine_.AddStageHook(FrameStage::Routines, [this] { RunRoutines(); }));
}

Scheduler::~Scheduler() {
    for (StageHookId id : hooks_) engine_.RemoveStageHook(id);
    if (engine_.scheduler() == this) engine_.SetScheduler(nullptr);
    for (RoutineHost* h : hosts_) h->scheduler_ = nullptr;
    for (auto& t : tasks_)
        if (!t->finished && t->root) t->root.destroy();
}

Scheduler& Scheduler::Of(Engine& engine) {
    if (auto* s = engine.FindModule<Scheduler>()) return *s;
    return engine.AddModule(std::make_unique<Scheduler>(engine));
}

Scheduler& Scheduler::Current() {
    return Of(Engine::Current());
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::Invoke(Component& c, std::string_view method, float delay, float interval) {
    if (!c.IsAlive()) return;
    TypeRegistry& reg = TypeRegistry::Of(engine_);
    const TypeInfo* t = reg.TypeOf(c);
    if (!t || !reg.FindMethod(*t, method)) {
        Log::Error("Invoke: " + Describe(c, reg) + " has no method '" + std::string(method) + "'");
        return;
    }
    Entry e;
    e.seq = nextSeq_++;
    e.target = &c;
    e.ownerId = c.instanceId();
    e.method = std::string(method);
    e.due = engine_.timeState().time + std::max(0.0f, delay);
    e.repeating = interval >= 0.0f;
    e.interval = std::max(0.0f, interval);
    invokes_.push_back(std::move(e));
    ++invokesByOwner_[c.instanceId()];
}

void Scheduler::CancelInvoke(Component& c, std::string_view method) {
    auto it = invokesByOwner_.find(c.instanceId());
    if (it == invokesByOwner_.end()) return;
    for (Entry& e : invokes_)
        if (!e.cancelled && e.ownerId == c.instanceId() && (method.empty() || e.method == method)) {
            e.cancelled = true;
            if (--it->second == 0) {
                invokesByOwner_.erase(it);
                break;
            }
        }
}

bool Scheduler::IsInvoking(const Component& c, std::string_view method) const {
    if (!invokesByOwner_.count(c.instanceId())) return false;
    for (const Entry& e : invokes_)
        if (!e.cancelled && e.ownerId == c.instanceId() && (method.empty() || e.method == method))
            return true;
    return false;
}

void Scheduler::RunInvokes() {
    if (invokes_.empty()) return;
    const TimeState& ts = engine_.timeState();
    const double now = ts.time + kTimeSlack;
    const std::uint64_t limit = nextSeq_;  // calls scheduled during this pass wait for the next
    TypeRegistry& reg = TypeRegistry::Of(engine_);
    for (;;) {
        std::size_t best = invokes_.size();
        for (std::size_t i = 0; i < invokes_.size(); ++i) {
            const Entry& e = invokes_[i];
            if (e.cancelled || e.seq >= limit || e.due > now || e.firedFrame == ts.frameCount) continue;
            if (best == invokes_.size() || e.due < invokes_[best].due ||
                (e.due == invokes_[best].due && e.seq < invokes_[best].seq))
                best = i;
        }
        if (best == invokes_.size()) break;
        Entry& e = invokes_[best];
        Component* c = e.target.Get();
        std::string method = e.method;
        if (!c) {
            e.cancelled = true;
            continue;
        }
        if (e.repeating) {
            if (e.interval > 0.0f)
                e.due += e.interval;  // a call that fell behind catches up in this pass
            else
                e.firedFrame = ts.frameCount;  // interval 0: once per frame
        } else {
            e.cancelled = true;
            auto it = invokesByOwner_.find(e.ownerId);
            if (it != invokesByOwner_.end() && --it->second == 0) invokesByOwner_.erase(it);
        }
        reg.Call(*c, method);  // may schedule or cancel: `e` is not used after this
    }
    std::erase_if(invokes_, [](const Entry& e) { return e.cancelled; });
}

// ---------------------------------------------------------------- routines

RoutineId Scheduler::Launch(Routine&& routine, Component* owner, RoutineHost* host, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto task = std::make_unique<Task>();
    Task& t = *task;
    t.id = nextId_++;
    t.root = h;
    t.host = host;
    t.name = std::move(name);
    if (owner) {
        t.hasOwner = true;
        t.owner = owner;
        t.ownerId = owner->instanceId();
        ++tasksByOwner_[t.ownerId];
    }
    tasks_.push_back(std::move(task));
    RoutineId id = t.id;
    Resume(t);  // the first part runs at once
    return id;
}

void Scheduler::Resume(Task& t) {
    Routine::Handle h = Innermost(t.root);
    t.running = true;
    h.resume();
    t.running = false;
    if (t.finished) return;
    if (t.stopRequested) {
        Finish(t);
        return;
    }
    if (t.root.done()) {
        if (t.root.promise().error) {
            try {
                std::rethrow_exception(t.root.promise().error);
            } catch (const std::exception& ex) {
                Log::Error("Routine '" + t.name + "' ended with an error: " + ex.what());
            } catch (...) {
                Log::Error("Routine '" + t.name + "' ended with an error");
            }
        }
        Finish(t);
    }
}

void Scheduler::Finish(Task& t) {
    if (t.finished) return;
    t.finished = true;
    if (t.hasOwner) {
        auto it = tasksByOwner_.find(t.ownerId);
        if (it != tasksByOwner_.end() && --it->second == 0) tasksByOwner_.erase(it);
    }
    Routine::Handle root = std::exchange(t.root, {});
    if (root) root.destroy();
}

void Scheduler::StopTask(Task& t) {
    if (t.finished) return;
    if (t.running) {
        t.stopRequested = true;  // stopped from inside itself: it ends when it next waits
        return;
    }
    Finish(t);
}

template <class Pred>
void Scheduler::StopWhere(Pred pred) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (!t.finished && pred(t)) StopTask(t);
    }
}

void Scheduler::RunRoutines() {
    const TimeState& ts = engine_.timeState();
    std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.finished || t.running) continue;
        if (t.hasOwner && !t.owner) {
            Finish(t);
            continue;
        }
        const WaitState& w = Innermost(t.root).promise().wait;
        if (ts.frameCount <= w.frame) continue;
        bool ready = false;
        switch (w.kind) {
            case WaitState::Kind::None:
            case WaitState::Kind::Frame:
            case WaitState::Kind::Child:
                ready = true;
                break;
            case WaitState::Kind::Seconds:
                ready = ts.time + kTimeSlack >= w.until;
                break;
            case WaitState::Kind::RealSeconds:
                ready = ts.realtime + kTimeSlack >= w.until;
                break;
            case WaitState::Kind::Until:
                ready = !w.predicate || w.predicate();
                break;
            case WaitState::Kind::For:
                ready = !w.operation || w.operation->isDone();
                break;
        }
        if (ready && !t.finished) Resume(t);
    }
    Compact();
}

void Scheduler::Compact() {
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) { return t->finished && !t->running; });
}

RoutineId Scheduler::StartRoutine(Component& c, Routine&& routine) {
    if (!c.IsAlive()) return 0;
    if (!c.gameObject()->activeInHierarchy()) {
        Log::Error("StartRoutine: '" + c.name() + "' is inactive; the routine was not started");
        return 0;
    }
    return Launch(std::move(routine), &c, nullptr, {});
}

RoutineId Scheduler::StartRoutine(Component& c, std::string_view method) {
    if (!c.IsAlive()) return 0;
    if (!c.gameObject()->activeInHierarchy()) {
        Log::Error("StartRoutine: '" + c.name() + "' is inactive; '" + std::string(method) +
                   "' was not started");
        return 0;
    }
    TypeRegistry& reg = TypeRegistry::Of(engine_);
    MethodResult result;
    if (!reg.Call(c, method, {}, &result)) return 0;
    Routine* r = result.As<Routine>();
    if (!r) {
        Log::Error("StartRoutine: " + Describe(c, reg) + " method '" + std::string(method) +
                   "' does not return a Routine");
        return 0;
    }
    return Launch(std::move(*r), &c, nullptr, std::string(method));
}

void Scheduler::StopRoutine(Component& c, std::string_view method) {
    if (!tasksByOwner_.count(c.instanceId())) return;
    StopWhere([&](const Task& t) { return t.hasOwner && t.ownerId == c.instanceId() && t.name == method; });
}

void Scheduler::StopRoutine(Component& c, RoutineId id) {
    StopWhere([&](const Task& t) { return t.id == id && t.hasOwner && t.ownerId == c.instanceId(); });
}

void Scheduler::StopAllRoutines(Component& c) {
    if (!tasksByOwner_.count(c.instanceId())) return;
    StopWhere([&](const Task& t) { return t.hasOwner && t.ownerId == c.instanceId(); });
}

void Scheduler::ComponentDeactivated(Component& c) {
    StopAllRoutines(c);
}

void Scheduler::ComponentDestroyed(Component& c) {
    StopAllRoutines(c);
    CancelInvoke(c, {});
}

RoutineId Scheduler::Start(Routine&& routine) {
    return Launch(std::move(routine), nullptr, nullptr, {});
}

void Scheduler::Stop(RoutineId id) {
    StopWhere([&](const Task& t) { return t.id == id; });
}

bool Scheduler::IsRunning(RoutineId id) const {
    for (const auto& t : tasks_)
        if (t->id == id) return !t->finished;
    return false;
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

std::size_t Scheduler::invokeCount() const {
    return static_cast<std::size_t>(
        std::count_if(invokes_.begin(), invokes_.end(), [](const Entry& e) { return !e.cancelled; }));
}

// ---------------------------------------------------------------- hosts

RoutineHost::~RoutineHost() {
    if (!scheduler_) return;
    StopAllRoutines();
    scheduler_->hosts_.erase(this);
}

RoutineId RoutineHost::StartRoutine(Routine&& routine) {
    if (!scheduler_) {
        Engine* e = Engine::CurrentOrNull();
        if (!e) {
            Log::Error("RoutineHost: no engine is running");
            return 0;
        }
        scheduler_ = &Scheduler::Of(*e);
        scheduler_->hosts_.insert(this);
    }
    return scheduler_->Launch(std::move(routine), nullptr, this, {});
}

void RoutineHost::StopRoutine(RoutineId id) {
    if (scheduler_)
        scheduler_->StopWhere([&](const Scheduler::Task& t) { return t.id == id && t.host == this; });
}

void RoutineHost::StopAllRoutines() {
    if (scheduler_) scheduler_->StopWhere([&](const Scheduler::Task& t) { return t.host == this; });
}

bool RoutineHost::IsRunning(RoutineId id) const {
    if (!scheduler_) return false;
    for (const auto& t : scheduler_->tasks_)
        if (t->id == id && t->host == this) return !t->finished;
    return false;
}

}  // namespace gh
