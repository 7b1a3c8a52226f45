#pragma once
// Scene: a named set of root objects. The engine keeps the active scene, the kept scene
// (objects marked DontDestroyOnLoad) and, out of sight, the scene being loaded and the
// templates.

#include <string>
#include <vector>

namespace gh {

class SceneObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return running_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<SceneObject*>& GetRootGameObjects() const { return roots_; }

    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    friend class Engine;
    friend class SceneManager;
    friend class Transform;
    void RemoveRoot(SceneObject* o);

    std::string name_;
    std::vector<SceneObject*> roots_;
    bool running_ = false;  // objects created in it run their hooks at once
};

}  // namespace gh
