#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace gh {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("Untitled")),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad")),
      templates_(std::make_unique<Scene>("Templates")) {
    active_->running_ = true;
    kept_->running_ = true;
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
    return Engine::Current().sceneManager();
}

void SceneManager::AddScene(std::string name, Builder build) {
    for (auto& [n, b] : scenes_)
        if (n == name) {
            b = std::move(build);
            return;
        }
    scenes_.emplace_back(std::move(name), std::move(build));
}

void SceneManager::AddFinder(Finder finder) {
    finders_.push_back(std::move(finder));
}

SceneManager::Builder SceneManager::FindBuilder(std::string_view name) const {
    for (auto& [n, b] : scenes_)
        if (n == name) return b;
    for (auto& f : finders_)
        if (Builder b = f(name)) return b;
    return {};
}

bool SceneManager::HasScene(std::string_view name) const {
    return static_cast<bool>(FindBuilder(name));
}

std::vector<Scene*> SceneManager::QueryScenes() const {
    return {active_.get(), kept_.get()};
}

SceneManager::CreationScope::CreationScope(SceneManager& sm, Scene& scene)
    : sm_(sm), previous_(sm.creation_) {
    sm.creation_ = &scene;
}

SceneManager::CreationScope::~CreationScope() {
    sm_.creation_ = previous_;
}

std::unique_ptr<Scene> SceneManager::Build(std::string_view name, const Builder& build) {
    auto scene = std::make_unique<Scene>(std::string(name));
    bool ok;
    {
        CreationScope scope(*this, *scene);
        ok = build(*scene);
    }
    if (!ok) {
        Log::Error("SceneManager: scene '" + std::string(name) + "' could not be built");
        auto roots = scene->roots_;
        for (SceneObject* r : roots) engine_.DestroyObject(*r);
        retired_.push_back(std::move(scene));
        return nullptr;
    }
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    // Objects made by destroy hooks land in the old scene and go with it.
    for (int pass = 0; pass < 8 && !active_->roots_.empty(); ++pass) {
        auto roots = active_->roots_;
        for (SceneObject* r : roots) engine_.DestroyObject(*r);
    }
    active_->running_ = false;
    retired_.push_back(std::move(active_));
    active_ = std::move(scene);
    active_->running_ = true;
    engine_.HierarchyChanged();
    auto roots = active_->roots_;
    engine_.Wake(roots);
}

bool SceneManager::LoadScene(std::string_view name) {
    Builder build = FindBuilder(name);
    if (!build) {
        Log::Error("SceneManager: unknown scene '" + std::string(name) + "'");
        return false;
    }
    auto scene = Build(name, build);
    if (!scene) return false;
    Activate(std::move(scene));
    return true;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    Builder build = FindBuilder(name);
    if (!build) {
        Log::Error("SceneManager: unknown scene '" + std::string(name) + "'");
        op->Complete("unknown scene '" + std::string(name) + "'");
        return op;
    }
    loads_.push_back(Load{std::string(name), std::move(build), op, nullptr, 0, false});
    return op;
}

bool SceneManager::CancelLoad(const AsyncOperationPtr& op) {
    auto it = std::find_if(loads_.begin(), loads_.end(), [&](const Load& l) { return l.op == op; });
    if (!op || it == loads_.end()) return false;
    if (it->scene) {
        auto roots = it->scene->roots_;
        for (SceneObject* r : roots) engine_.DestroyObject(*r);
        retired_.push_back(std::move(it->scene));
    }
    loads_.erase(it);
    op->Complete("cancelled");
    return true;
}

void SceneManager::PollLoads() {
    if (loads_.empty()) return;
    Load& load = loads_.front();
    if (!load.built) {
        int frames = std::max(1, loadFrames);
        load.frames += 1;
        if (load.frames < frames) {
            load.op->SetProgress(0.9f * static_cast<float>(load.frames) / static_cast<float>(frames));
            return;
        }
        load.scene = Build(load.name, load.build);
        load.built = true;
        if (!load.scene) {
            AsyncOperationPtr op = load.op;
            std::string name = load.name;
            loads_.erase(loads_.begin());
            op->Complete("scene '" + name + "' could not be built");
            return;
        }
        load.op->SetProgress(0.9f);
        return;  // activation comes at a later poll
    }
    if (!load.op->allowSceneActivation) return;
    AsyncOperationPtr op = load.op;
    std::unique_ptr<Scene> scene = std::move(load.scene);
    loads_.erase(loads_.begin());
    Activate(std::move(scene));
    op->Complete();
}

void SceneManager::DestroyAll() {
    for (auto& load : loads_)
        if (load.scene) retired_.push_back(std::move(load.scene));
    loads_.clear();
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<SceneObject*> roots;
        for (Scene* s : {active_.get(), kept_.get(), templates_.get()})
            roots.insert(roots.end(), s->roots_.begin(), s->roots_.end());
        for (auto& r : retired_) roots.insert(roots.end(), r->roots_.begin(), r->roots_.end());
        if (roots.empty()) break;
        for (SceneObject* r : roots) engine_.DestroyObject(*r);
    }
}

}  // namespace gh
