#pragma once
// A fresh engine per test with the framework's component types registered, and a helper to move
// to a new, empty scene (what a map load does to everything not kept).

#include <string>

#include "src/framework/FrameworkTypes.h"
#include "tests/support/EngineFixture.h"

namespace gh::test {

class FrameworkFixture : public EngineFixture {
protected:
    FrameworkFixture() { RegisterFrameworkTypes(registry); }

    void LoadEmptyScene(const std::string& name = "Next") {
        engine.sceneManager().AddScene(name, [](Scene&) { return true; });
        engine.sceneManager().LoadScene(name);
    }
    // A template object that is not running (as loaded resources are).
    SceneObject* MakeTemplate(const std::string& name) {
        SceneManager::CreationScope scope(engine.sceneManager(), *engine.sceneManager().templateScene());
        return SceneObject::Create(name);
    }
};

}  // namespace gh::test
