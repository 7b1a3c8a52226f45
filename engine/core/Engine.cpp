#include "engine/core/Engine.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/RefRemapScope.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace gh {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : previous_(g_current), clock_(std::make_unique<SystemClock>()) {
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    Engine* saved = g_current;
    g_current = this;  // hooks run during shutdown see this engine
    Shutdown();
    while (!modules_.empty()) modules_.pop_back();
    for (auto& list : hooks_) list.clear();
    scenes_.reset();
    objects_.clear();
    g_current = saved == this ? previous_ : saved;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fprintf(stderr, "[error] no engine is running\n");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- object store

SceneObject* Engine::NewObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene_ : scenes_->creationScene();
    std::unique_ptr<SceneObject> owned(new SceneObject(this, std::move(name)));
    SceneObject* o = owned.get();
    o->storeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));

    auto t = std::make_unique<Transform>();
    t->gameObject_ = o;
    o->transform_ = t.get();
    o->AddToList(std::move(t));
    List(*o->transform_);
    HierarchyChanged();
    o->scene_ = scene;
    if (parent) {
        o->transform_->parent_ = parent;
        parent->children_.push_back(o->transform_);
        o->dormant_ = parent->gameObject()->dormant_;
        o->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        scene->roots_.push_back(o);
        o->dormant_ = !scene->running_;
        o->activeInHierarchy_ = true;
    }
    return o;
}

void Engine::AssignOrder(Component& c) {
    c.order_ = orderSource_ ? orderSource_(typeid(c)) : 0;
    c.seq_ = nextSeq_++;
}

Component* Engine::Attach(SceneObject& o, std::unique_ptr<Component> owned) {
    Component* c = owned.get();
    c->gameObject_ = &o;
    o.AddToList(std::move(owned));
    List(*c);
    AssignOrder(*c);
    if (!o.dormant_) {
        Register(*c);
        c->awoken_ = true;
        c->Awake();
        Refresh(*c);
    }
    return c;
}

void Engine::Register(Component& c) {
    for (std::size_t k = 0; k < lists_.size(); ++k) {
        bool wanted = k == kEveryList || (k == kUpdateList && (c.frameHooks_ & detail::kUpdateHook)) ||
                      (k == kLateUpdateList && (c.frameHooks_ & detail::kLateUpdateHook));
        if (!wanted || c.listIndex_[k] >= 0) continue;
        Bucket& bucket = lists_[k].buckets[c.order_];
        c.listIndex_[k] = static_cast<std::int32_t>(bucket.items.size());
        bucket.Push(&c, c.started_ && c.hooksEnabled_);
    }
}

void Engine::Unregister(Component& c) {
    for (std::size_t k = 0; k < lists_.size(); ++k) {
        std::int32_t index = c.listIndex_[k];
        if (index < 0) continue;
        auto& buckets = lists_[k].buckets;
        auto it = buckets.find(c.order_);
        if (it != buckets.end() && static_cast<std::size_t>(index) < it->second.items.size()) {
            it->second.items[static_cast<std::size_t>(index)] = nullptr;
            it->second.SetRuns(static_cast<std::size_t>(index), false);
        }
        c.listIndex_[k] = -1;
        lists_[k].dirty = true;
    }
}

void Engine::Refresh(Component& c) {
    SceneObject* o = c.gameObject_;
    bool want =
        c.IsAlive() && c.awoken_ && c.enabled_ && o && o->IsAlive() && o->activeInHierarchy_ && !o->dormant_;
    if (want == c.hooksEnabled_) return;
    c.hooksEnabled_ = want;
    NoteRuns(c);
    if (want) {
        c.OnEnable();
        if (c.hooksEnabled_ && !c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
    } else {
        c.OnDisable();
    }
}

void Engine::NoteRuns(Component& c) {
    const bool runs = c.started_ && c.hooksEnabled_;
    for (std::size_t k = kUpdateList; k < lists_.size(); ++k) {
        const std::int32_t index = c.listIndex_[k];
        if (index < 0) continue;
        auto it = lists_[k].buckets.find(c.order_);
        if (it != lists_[k].buckets.end() && static_cast<std::size_t>(index) < it->second.items.size())
            it->second.SetRuns(static_cast<std::size_t>(index), runs);
    }
}

void Engine::RefreshSubtreeActive(SceneObject& root) {
    if (activeDepth_ == activeScratch_.size()) activeScratch_.push_back(std::make_unique<ActiveScratch>());
    ActiveScratch& scratch = *activeScratch_[activeDepth_++];
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{activeDepth_};
    std::vector<SceneObject*>& changed = scratch.changed;
    changed.clear();
    struct Walk {
        static void Visit(SceneObject& o, bool parentActive, std::vector<SceneObject*>& out) {
            bool now = parentActive && o.activeSelf_;
            if (now == o.activeInHierarchy_) return;  // nothing below changes either
            o.activeInHierarchy_ = now;
            out.push_back(&o);
            for (Transform* child : o.transform_->children_) Visit(*child->gameObject_, now, out);
        }
    };
    Transform* parent = root.transform_->parent_;
    Walk::Visit(root, parent ? parent->gameObject_->activeInHierarchy_ : true, changed);

    std::vector<Component*>& snapshot = scratch.snapshot;
    for (SceneObject* o : changed) {
        if (!o->IsAlive() || o->dormant_) continue;
        snapshot.clear();
        for (auto& c : o->components_) snapshot.push_back(c.get());
        for (Component* c : snapshot) {
            Refresh(*c);
            if (!o->activeInHierarchy_ && scheduler_ && c->awoken_) scheduler_->ComponentDeactivated(*c);
        }
    }
}

void Engine::Wake(const std::vector<SceneObject*>& roots) {
    std::vector<Component*> list;
    struct Walk {
        static void Visit(SceneObject& o, std::vector<Component*>& out) {
            if (!o.IsAlive()) return;
            o.dormant_ = false;
            for (std::size_t i = 1; i < o.components_.size(); ++i)
                if (!o.components_[i]->awoken_) out.push_back(o.components_[i].get());
            for (Transform* child : o.transform_->children_) Visit(*child->gameObject_, out);
        }
    };
    for (SceneObject* r : roots) Walk::Visit(*r, list);
    std::stable_sort(list.begin(), list.end(), &Engine::RunsBefore);
    for (Component* c : list) {
        c->seq_ = nextSeq_++;  // update lists stay in creation order
        Register(*c);
    }
    for (Component* c : list) {
        if (!c->IsAlive() || c->awoken_) continue;
        c->awoken_ = true;
        c->Awake();
        Refresh(*c);
    }
}

void Engine::DestroyObject(SceneObject& root) {
    if (!root.IsAlive()) return;
    std::vector<SceneObject*> subtree;
    struct Walk {
        static void Visit(SceneObject& o, std::vector<SceneObject*>& out) {
            out.push_back(&o);
            for (Transform* child : o.transform_->children_) Visit(*child->gameObject_, out);
        }
    };
    Walk::Visit(root, subtree);
    HierarchyChanged();

    // Out of the hierarchy and the queries at once.
    Transform* t = root.transform_;
    if (t->parent_) {
        auto& sib = t->parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), t));
        t->parent_ = nullptr;
    } else if (root.scene_) {
        root.scene_->RemoveRoot(&root);
    }
    for (SceneObject* o : subtree) {
        o->Kill();
        for (auto& c : o->components_) {
            c->Kill();
            Unregister(*c);
            Unlist(*c);
        }
        // Move ownership to the free list (swap-remove from the store).
        std::size_t i = o->storeIndex_;
        deadObjects_.push_back(std::move(objects_[i]));
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->storeIndex_ = i;
        }
        objects_.pop_back();
    }

    std::vector<Component*> comps;
    for (SceneObject* o : subtree)
        for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) Refresh(*c);  // disable hooks
    for (Component* c : comps) {
        if (!c->awoken_) continue;
        c->OnDestroy();
        if (scheduler_) scheduler_->ComponentDestroyed(*c);
    }
}

void Engine::DestroyComponent(Component& c) {
    SceneObject* o = c.gameObject_;
    if (!c.IsAlive() || !o) return;
    if (&c == o->transform_) {
        Log::Error("Destroy: the Transform of '" + o->name + "' cannot be destroyed; destroy the object");
        return;
    }
    c.Kill();
    Unregister(c);
    Unlist(c);
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        if (o->components_[i].get() == &c) {
            deadComponents_.push_back(o->TakeFromList(i));
            break;
        }
    }
    Refresh(c);
    if (c.awoken_) {
        c.OnDestroy();
        if (scheduler_) scheduler_->ComponentDestroyed(c);
    }
}

SceneObject* Engine::Clone(const SceneObject& original, Transform* parent, bool keepWorldPose,
                           std::unordered_map<Object*, Object*>* mapOut) {
    if (parent && !parent->gameObject()->IsAlive()) {
        Log::Error("Instantiate: the parent for a copy of '" + original.name + "' is destroyed");
        return nullptr;
    }
    std::unordered_map<Object*, Object*> map;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    struct Mirror {
        Engine& e;
        std::unordered_map<Object*, Object*>& map;
        std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs;
        SceneObject* Copy(const SceneObject& src, Transform* under) {
            SceneObject* n = e.NewObject(src.name, under);
            n->tag = src.tag;
            n->activeSelf_ = src.activeSelf_;
            n->activeInHierarchy_ =
                (under ? under->gameObject_->activeInHierarchy_ : true) && src.activeSelf_;
            n->dormant_ = true;  // hooks wait until the whole copy exists
            n->transform_->localPosition = src.transform_->localPosition;
            n->transform_->localRotation = src.transform_->localRotation;
            n->transform_->localScale = src.transform_->localScale;
            map[const_cast<SceneObject*>(&src)] = n;
            map[src.transform_] = n->transform_;
            pairs.emplace_back(&src, n);
            for (Transform* child : src.transform_->children_)
                if (child->gameObject_->IsAlive()) Copy(*child->gameObject_, n->transform_);
            return n;
        }
    };
    bool targetDormant = parent ? parent->gameObject()->dormant_ : !scenes_->creationScene()->running_;
    SceneObject* root = Mirror{*this, map, pairs}.Copy(original, parent);
    if (keepWorldPose) {
        root->transform_->localPosition = original.transform_->position();
        root->transform_->localRotation = original.transform_->rotation();
        root->transform_->localScale = original.transform_->lossyScale();
    }
    {
        RefRemapScope scope;
        for (auto& [src, dst] : pairs) {
            for (std::size_t i = 1; i < src->components_.size(); ++i) {
                const Component& sc = *src->components_[i];
                if (!sc.IsAlive()) continue;
                std::unique_ptr<Component> copy = sc.clone_ ? sc.clone_(sc) : nullptr;
                if (!copy) {
                    Log::Error("Instantiate: a component of '" + src->name + "' (" + typeid(sc).name() +
                               ") cannot be copied");
                    continue;
                }
                Component* c = copy.get();
                c->gameObject_ = dst;
                dst->AddToList(std::move(copy));
                List(*c);
                AssignOrder(*c);
                map[const_cast<Component*>(&sc)] = c;
            }
        }
        scope.Apply(map);
    }
    root->name = original.name + "(Clone)";
    if (!targetDormant) Wake({root});
    if (mapOut) mapOut->swap(map);
    return root;
}

void Engine::MakeKept(SceneObject& o) {
    SceneObject* root = o.transform_->root()->gameObject_;
    if (root != &o)
        Log::Warning("DontDestroyOnLoad: '" + o.name + "' is not a root object; keeping its root '" +
                     root->name + "'");
    Scene* kept = scenes_->keptScene();
    if (root->scene_ == kept) return;
    if (root->dormant_) {
        Log::Error("DontDestroyOnLoad: '" + root->name +
                   "' is not running (a template or a scene being loaded)");
        return;
    }
    if (root->scene_) root->scene_->RemoveRoot(root);
    kept->roots_.push_back(root);
    HierarchyChanged();
    struct Walk {
        static void Set(SceneObject& x, Scene* s) {
            x.scene_ = s;
            for (Transform* c : x.transform_->children_) Set(*c->gameObject_, s);
        }
    };
    Walk::Set(*root, kept);
}

// ---------------------------------------------------------------- scene queries

void Engine::List(Component& c) {
    if (c.typeSlot_ >= 0) return;
    detail::TypeKey key = c.typeKey();
    if (key >= byType_.size()) byType_.resize(static_cast<std::size_t>(key) + 1);
    auto& list = byType_[key];
    c.typeSlot_ = static_cast<std::int32_t>(list.size());
    list.push_back(&c);
}

void Engine::Unlist(Component& c) {
    if (c.typeSlot_ < 0) return;
    auto& list = byType_[c.typeKey()];
    auto i = static_cast<std::size_t>(c.typeSlot_);
    if (i + 1 != list.size()) {
        list[i] = list.back();
        list[i]->typeSlot_ = static_cast<std::int32_t>(i);
    }
    list.pop_back();
    c.typeSlot_ = -1;
}

void Engine::NumberQueryOrder() {
    ++orderEpoch_;
    std::uint32_t next = 0;
    struct Walk {
        static void Visit(SceneObject& o, std::uint32_t epoch, std::uint32_t& next) {
            o.orderEpoch_ = epoch;
            o.queryOrder_ = next++;
            for (Transform* child : o.transform_->children_) Visit(*child->gameObject_, epoch, next);
        }
    };
    for (Scene* s : {scenes_->active_.get(), scenes_->kept_.get()})
        for (SceneObject* root : s->roots_) Walk::Visit(*root, orderEpoch_, next);
    numberedVersion_ = hierarchyVersion_;
}

const std::vector<Component*>& Engine::ComponentsOfType(bool includeInactive, bool ordered,
                                                        bool (*accepts)(const Component*)) {
    found_.clear();
    if (numberedVersion_ != hierarchyVersion_) NumberQueryOrder();
    for (const auto& list : byType_) {
        if (list.empty() || !accepts(list.front())) continue;
        for (Component* c : list) {
            const SceneObject* o = c->gameObject_;
            if (o->orderEpoch_ != orderEpoch_) continue;  // not in a queried scene
            if (!includeInactive && !o->activeInHierarchy_) continue;
            found_.push_back(c);
        }
    }
    if (ordered && found_.size() > 1) {
        foundOrder_.clear();
        for (Component* c : found_) {
            const auto& comps = c->gameObject_->components_;
            std::uint64_t index = 0;
            while (index < comps.size() && comps[index].get() != c) ++index;
            foundOrder_.emplace_back((std::uint64_t{c->gameObject_->queryOrder_} << 32) | index, c);
        }
        std::sort(foundOrder_.begin(), foundOrder_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < foundOrder_.size(); ++i) found_[i] = foundOrder_[i].second;
    }
    return found_;
}

namespace detail {
const std::vector<Component*>& SceneComponentsOfType(bool includeInactive, bool ordered,
                                                     bool (*accepts)(const Component*)) {
    static const std::vector<Component*> kNone;
    Engine* e = Engine::CurrentOrNull();
    return e ? e->ComponentsOfType(includeInactive, ordered, accepts) : kNone;
}
}  // namespace detail

// ---------------------------------------------------------------- frame

StageHookId Engine::AddStageHook(FrameStage stage, std::function<void()> fn) {
    StageHookId id = nextHookId_++;
    hooks_[static_cast<std::size_t>(stage)].push_back({id, std::move(fn)});
    return id;
}

bool Engine::RemoveStageHook(StageHookId id) {
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h.id == id && !h.removed) {
                h.removed = true;
                return true;
            }
    return false;
}

void Engine::RunHooks(FrameStage stage) {
    stage_ = stage;
    auto& list = hooks_[static_cast<std::size_t>(stage)];
    bool anyRemoved = false;
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        // Hooks added meanwhile go to the back of the deque and wait for the next frame.
        if (!list[i].removed) list[i].fn();
        anyRemoved = anyRemoved || list[i].removed;
    }
    if (anyRemoved) std::erase_if(list, [](const Hook& h) { return h.removed; });
}

template <class F>
void Engine::ForEachIn(FrameList which, F&& f) {
    // Components registered meanwhile join the back of their bucket and wait for the next pass.
    for (auto& [order, bucket] : lists_[which].buckets)
        for (std::size_t i = 0, n = bucket.items.size(); i < n; ++i)
            if (Component* c = bucket.items[i]) f(*c);
}

template <class F>
void Engine::ForEachRunning(FrameList which, F&& f) {
    // As ForEachIn; the flags are read again at each entry, so a component started, enabled or
    // disabled meanwhile is seen as the pass reaches it.
    for (auto& [order, bucket] : lists_[which].buckets) {
        const std::size_t n = bucket.items.size();
        std::size_t i = 0;
        while (i < n) {
            const std::uint64_t ahead = bucket.runs[i >> 6] >> (i & 63);  // entry i and those after it
            if (ahead == 0) {
                i = (i | 63) + 1;
                continue;
            }
            i += static_cast<std::size_t>(std::countr_zero(ahead));
            if (i >= n) break;
            if (Component* c = bucket.items[i]) f(*c);
            ++i;
        }
    }
}

void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>>& batch = startBatch_;
        batch.clear();
        batch.swap(startQueue_);
        std::vector<Component*>& list = startList_;
        list.clear();
        for (auto& r : batch)
            if (Component* c = r.Get()) {
                c->startQueued_ = false;
                list.push_back(c);
            }
        std::stable_sort(list.begin(), list.end(), &Engine::RunsBefore);
        for (Component* c : list) {
            if (!c->IsAlive() || !c->hooksEnabled_ || c->started_) continue;
            c->started_ = true;
            NoteRuns(*c);
            c->Start();
        }
    }
}

void Engine::PostApplicationPause(bool paused) {
    notices_.push_back(paused ? 1 : 0);
}
void Engine::PostApplicationQuit() {
    notices_.push_back(2);
}

void Engine::DeliverNotices() {
    if (notices_.empty()) return;
    auto notices = std::move(notices_);
    notices_.clear();
    for (int n : notices) {
        ForEachIn(kEveryList, [n](Component& c) {
            if (!c.IsAlive() || !c.awoken_ || !c.gameObject_->activeInHierarchy_) return;
            if (n == 2)
                c.OnApplicationQuit();
            else
                c.OnApplicationPause(n == 1);
        });
        if (n == 2) quitRequested_ = true;
    }
}

void Engine::FreeDestroyed() {
    for (std::size_t k = 0; k < lists_.size(); ++k) {
        if (!lists_[k].dirty) continue;
        for (auto& [order, bucket] : lists_[k].buckets) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < bucket.items.size(); ++i) {
                Component* c = bucket.items[i];
                if (!c) continue;
                const bool runs = (bucket.runs[i >> 6] >> (i & 63)) & 1;
                bucket.items[kept] = c;
                bucket.SetRuns(kept, runs);
                c->listIndex_[k] = static_cast<std::int32_t>(kept);
                ++kept;
            }
            bucket.items.resize(kept);
            bucket.runs.resize((kept + 63) / 64);
            if (kept % 64) bucket.runs.back() &= (std::uint64_t{1} << (kept % 64)) - 1;  // no stale bits
        }
        lists_[k].dirty = false;
    }
    // Destructors may destroy more; free until nothing is left.
    for (int pass = 0; pass < 4 && (!deadComponents_.empty() || !deadObjects_.empty()); ++pass) {
        auto comps = std::move(deadComponents_);
        deadComponents_.clear();
        auto objs = std::move(deadObjects_);
        deadObjects_.clear();
        comps.clear();
        objs.clear();
    }
    scenes_->retired_.clear();
}

void Engine::Step(float dt) {
    if (shutDown_) return;
    if (!(dt >= 0.0f)) dt = 0.0f;
    Engine* saved = g_current;
    g_current = this;
    inFrame_ = true;

    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtime += dt;

    stage_ = FrameStage::Input;
    DeliverNotices();
    RunHooks(FrameStage::Input);
    RunHooks(FrameStage::Deliveries);
    stage_ = FrameStage::Start;
    RunStarts();
    RunHooks(FrameStage::Start);
    stage_ = FrameStage::Update;
    ForEachRunning(kUpdateList, [](Component& c) {
        if (c.started_ && c.hooksEnabled_) c.Update();
    });
    RunHooks(FrameStage::Update);
    RunHooks(FrameStage::Invokes);
    RunHooks(FrameStage::Routines);
    RunHooks(FrameStage::Tweens);
    RunHooks(FrameStage::Animation);
    stage_ = FrameStage::SceneLoad;
    scenes_->PollLoads();
    RunHooks(FrameStage::SceneLoad);
    stage_ = FrameStage::LateUpdate;
    ForEachRunning(kLateUpdateList, [](Component& c) {
        if (c.started_ && c.hooksEnabled_) c.LateUpdate();
    });
    RunHooks(FrameStage::LateUpdate);
    RunHooks(FrameStage::UI);
    RunHooks(FrameStage::EndOfFrame);
    FreeDestroyed();

    inFrame_ = false;
    g_current = saved;
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    scenes_->DestroyAll();
    FreeDestroyed();
}

bool Engine::RunsBefore(const Component* a, const Component* b) {
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->seq_ < b->seq_;
}

}  // namespace gh
