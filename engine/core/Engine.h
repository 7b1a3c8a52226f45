#pragma once
// Engine: owns the scenes, the frame clock and the object store, and runs one frame per
// Step(dt) in this order:
//   1 Input        backend events, application pause / resume / quit notices
//   2 Deliveries   finished web requests and bridge messages
//   3 Start        first-frame hooks of newly active components
//   4 Update       update hooks
//   5 Invokes      due delayed calls
//   6 Routines     routines resume
//   7 Tweens       8 Animation      9 SceneLoad (scene-load progress)
//   10 LateUpdate  late update hooks
//   11 UI          layout and drawing
//   12 EndOfFrame  destroyed objects are freed
// Later modules plug into a step with AddStageHook (core runs its own work of a step first)
// and may hand the engine an owned module object (AddModule). One engine is "current": the
// static verbs (Time, Find, Instantiate...) use it.

#include <array>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentScheduler.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeKey.h"

namespace gh {

class Component;
class SceneObject;
class Transform;

enum class FrameStage {
    Input,
    Deliveries,
    Start,
    Update,
    Invokes,
    Routines,
    Tweens,
    Animation,
    SceneLoad,
    LateUpdate,
    UI,
    EndOfFrame,
};
inline constexpr int kFrameStageCount = 12;

using StageHookId = std::uint64_t;

// A piece of a later module that the engine owns and destroys (after every object).
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made last and still alive. Current() aborts when there is none.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame of dt seconds (unscaled).
    void Step(float dt);
    bool inFrame() const { return inFrame_; }
    FrameStage stage() const { return stage_; }

    SceneManager& sceneManager() { return *scenes_; }
    TimeState& timeState() { return time_; }
    const TimeState& timeState() const { return time_; }

    Clock& clock() const { return *clock_; }
    template <class C>
    C& SetClock(std::unique_ptr<C> clock) {
        C& ref = *clock;
        clock_ = std::move(clock);
        return ref;
    }

    StageHookId AddStageHook(FrameStage stage, std::function<void()> fn);
    bool RemoveStageHook(StageHookId id);

    template <class M>
    M& AddModule(std::unique_ptr<M> module) {
        M& ref = *module;
        modules_.push_back({detail::TagOf<M>(), std::move(module)});
        return ref;
    }
    template <class M>
    M* FindModule() const {
        const void* key = detail::TagOf<M>();
        for (const auto& [type, m] : modules_)
            if (type == key) return static_cast<M*>(m.get());
        return nullptr;
    }

    void SetScheduler(ComponentScheduler* scheduler) { scheduler_ = scheduler; }
    ComponentScheduler* scheduler() const { return scheduler_; }
    // Execution order of a component type (from the type registry); 0 without a source.
    void SetExecutionOrderSource(std::function<int(const std::type_info&)> source) {
        orderSource_ = std::move(source);
    }

    // Application notices, delivered at the start of the next frame.
    void PostApplicationPause(bool paused);
    void PostApplicationQuit();
    bool quitRequested() const { return quitRequested_; }

    // Destroys every object (hooks run) and frees them; the destructor calls it.
    void Shutdown();

    std::size_t liveObjectCount() const { return objects_.size(); }
    // Changes whenever parents, sibling order or scene membership change anywhere.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    std::size_t pendingFreeCount() const { return deadObjects_.size() + deadComponents_.size(); }

private:
    friend class Object;
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend const std::vector<Component*>& detail::SceneComponentsOfType(bool, bool,
                                                                        bool (*)(const Component*));

    struct Hook {
        StageHookId id;
        std::function<void()> fn;
        bool removed = false;
    };

    // object store and lifecycle
    SceneObject* NewObject(std::string name, Transform* parent);
    Component* Attach(SceneObject& o, std::unique_ptr<Component> c);
    void AssignOrder(Component& c);
    void Register(Component& c);
    void Unregister(Component& c);
    void Refresh(Component& c);
    void RefreshSubtreeActive(SceneObject& root);
    void Wake(const std::vector<SceneObject*>& roots);
    void DestroyObject(SceneObject& o);
    void DestroyComponent(Component& c);
    SceneObject* Clone(const SceneObject& original, Transform* parent, bool keepWorldPose,
                       std::unordered_map<Object*, Object*>* mapOut);
    void MakeKept(SceneObject& o);
    // Per concrete type, the alive components attached to an object.
    void List(Component& c);
    void Unlist(Component& c);
    // Parents, sibling order or scene membership changed: query order is found again.
    void HierarchyChanged() { ++hierarchyVersion_; }
    void NumberQueryOrder();
    const std::vector<Component*>& ComponentsOfType(bool includeInactive, bool ordered,
                                                    bool (*accepts)(const Component*));
    // Execution order, then creation order.
    static bool RunsBefore(const Component* a, const Component* b);

    // frame
    void RunHooks(FrameStage stage);
    void RunStarts();
    // The frame lists: every running component (application notices), and those whose type
    // has its own Update or LateUpdate. Each keeps execution order, then registration order.
    enum FrameList : std::size_t { kEveryList = 0, kUpdateList = 1, kLateUpdateList = 2 };
    template <class F>
    void ForEachIn(FrameList list, F&& f);
    // The Update or LateUpdate pass: the components of the list that run, in order.
    template <class F>
    void ForEachRunning(FrameList list, F&& f);
    // Brings the run flags of c's entries in line with its started and enabled state.
    void NoteRuns(Component& c);
    void DeliverNotices();
    void FreeDestroyed();

    Engine* previous_ = nullptr;
    TimeState time_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::pair<const void*, std::unique_ptr<EngineModule>>> modules_;
    // A deque: hooks added while a stage runs do not move the one running.
    std::array<std::deque<Hook>, kFrameStageCount> hooks_;
    StageHookId nextHookId_ = 1;
    ComponentScheduler* scheduler_ = nullptr;
    std::function<int(const std::type_info&)> orderSource_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    // Frame lists by execution order; entries become null when removed, compacted at frame end.
    // Beside the entries, one bit each: whether it runs now (started and enabled). A pass finds
    // the next set bit and touches only the components that run, not every one in the list.
    struct Bucket {
        std::vector<Component*> items;
        std::vector<std::uint64_t> runs;  // bit i % 64 of word i / 64 for items[i]
        void SetRuns(std::size_t i, bool on) {
            const std::uint64_t bit = std::uint64_t{1} << (i & 63);
            if (on)
                runs[i >> 6] |= bit;
            else
                runs[i >> 6] &= ~bit;
        }
        void Push(Component* c, bool on) {
            items.push_back(c);
            if (runs.size() * 64 < items.size()) runs.push_back(0);
            SetRuns(items.size() - 1, on);
        }
    };
    struct OrderedList {
        std::map<int, Bucket> buckets;
        bool dirty = false;
    };
    std::array<OrderedList, 3> lists_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Component*> startList_;
    std::vector<int> noticeBatch_;

    // Scene queries: components by concrete type, and each object's place in query order
    // (numbered again after the hierarchy changes).
    std::vector<std::vector<Component*>> byType_;
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t numberedVersion_ = 0;
    std::uint32_t orderEpoch_ = 0;
    std::vector<Component*> found_;
    std::vector<std::pair<std::uint64_t, Component*>> foundOrder_;
    std::uint64_t nextSeq_ = 1;

    std::vector<int> notices_;  // 0 resume, 1 pause, 2 quit
    // Work lists of RefreshSubtreeActive, one set per nesting level (an OnEnable may switch other
    // objects on or off), kept so that switching an object on or off makes no heap call.
    struct ActiveScratch {
        std::vector<SceneObject*> changed;
        std::vector<Component*> snapshot;
    };
    std::vector<std::unique_ptr<ActiveScratch>> activeScratch_;
    std::size_t activeDepth_ = 0;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    bool shutDown_ = false;
    FrameStage stage_ = FrameStage::EndOfFrame;
};

}  // namespace gh
