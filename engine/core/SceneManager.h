#pragma once
// SceneManager: named scenes built in code (AddScene) or found by a finder (engine/data
// adds one for JSON scene files), loaded at once or asynchronously. An asynchronous load
// advances once per frame, holds at 0.9 until its scene is built and allowSceneActivation is
// true, then replaces the active scene: every object not kept is destroyed (hooks run), and
// the new scene's components are created in execution order, then file order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace gh {

class Engine;

class SceneManager {
public:
    // Builds a scene's objects (SceneObject::Create without parent puts roots into it).
    // Returns false when the scene could not be built.
    using Builder = std::function<bool(Scene&)>;
    // Returns a builder for a scene name it knows, or an empty function.
    using Finder = std::function<Builder(std::string_view name)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The current engine's scene manager.
    static SceneManager& Current();

    void AddScene(std::string name, Builder build);
    void AddFinder(Finder finder);
    bool HasScene(std::string_view name) const;

    // Loads and activates at once; false (logged) when the scene is unknown or fails.
    bool LoadScene(std::string_view name);
    // Starts a load; the returned operation is polled per frame.
    AsyncOperationPtr LoadSceneAsync(std::string_view name);
    // Frames an asynchronous load takes before it reads 0.9 (at least 1).
    int loadFrames = 3;
    // Drops a load that has not replaced the active scene yet: a scene already built for it is
    // destroyed without running any hook, and the operation completes with the error
    // "cancelled". False when `op` is not a waiting load.
    bool CancelLoad(const AsyncOperationPtr& op);

    Scene* GetActiveScene() const { return active_.get(); }
    Scene* keptScene() const { return kept_.get(); }
    Scene* templateScene() const { return templates_.get(); }
    // The scenes queries look in, in order: the active scene, then the kept scene.
    std::vector<Scene*> QueryScenes() const;
    bool isLoading() const { return !loads_.empty(); }

    // While alive, SceneObject::Create without a parent (and Instantiate without one) puts
    // new roots into `scene`; in a scene that is not running they wait for activation.
    class CreationScope {
    public:
        CreationScope(SceneManager& sm, Scene& scene);
        ~CreationScope();
        CreationScope(const CreationScope&) = delete;
        CreationScope& operator=(const CreationScope&) = delete;

    private:
        SceneManager& sm_;
        Scene* previous_;
    };
    Scene* creationScene() const { return creation_ ? creation_ : active_.get(); }

private:
    friend class Engine;
    struct Load {
        std::string name;
        Builder build;
        AsyncOperationPtr op;
        std::unique_ptr<Scene> scene;
        int frames = 0;
        bool built = false;
    };

    Builder FindBuilder(std::string_view name) const;
    std::unique_ptr<Scene> Build(std::string_view name, const Builder& build);
    void Activate(std::unique_ptr<Scene> scene);
    void PollLoads();  // frame step: scene-load progress
    void DestroyAll();

    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> scenes_;
    std::vector<Finder> finders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> templates_;
    std::vector<std::unique_ptr<Scene>> retired_;  // replaced scenes, freed at frame end
    std::vector<Load> loads_;
    Scene* creation_ = nullptr;
};

}  // namespace gh
