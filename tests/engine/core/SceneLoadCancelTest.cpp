// Cancelling an asynchronous scene load that has not replaced the active scene.
#include <gtest/gtest.h>

#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

namespace gh::test {
namespace {

class SceneLoadCancel : public EngineFixture {
protected:
    SceneLoadCancel() {
        Journal().clear();
        for (const char* name : {"A", "B"})
            engine.sceneManager().AddScene(name, [name](Scene&) {
                SceneObject::Create(std::string("In ") + name)->AddComponent<Probe>()->label = name;
                return true;
            });
    }
    bool Ran(const std::string& label) {
        for (const std::string& line : Journal())
            if (line.starts_with(label + ".")) return true;
        return false;
    }
};

TEST_F(SceneLoadCancel, ACancelledLoadNeverRunsAndTheNextLoadGoesAhead) {
    engine.sceneManager().loadFrames = 5;
    AsyncOperationPtr a = engine.sceneManager().LoadSceneAsync("A");
    Step(TestEngine::kFrame, 2);
    EXPECT_TRUE(engine.sceneManager().CancelLoad(a));
    EXPECT_TRUE(a->isDone());
    EXPECT_EQ(a->error(), "cancelled");
    EXPECT_FALSE(engine.sceneManager().CancelLoad(a));  // no longer waiting

    AsyncOperationPtr b = engine.sceneManager().LoadSceneAsync("B");
    Step(TestEngine::kFrame, 8);
    EXPECT_TRUE(b->isDone());
    EXPECT_TRUE(b->error().empty());
    EXPECT_EQ(engine.sceneManager().GetActiveScene()->name(), "B");
    EXPECT_FALSE(Ran("A"));
    EXPECT_TRUE(Ran("B"));
}

TEST_F(SceneLoadCancel, ABuiltSceneThatIsCancelledIsDestroyedWithoutItsHooks) {
    engine.sceneManager().loadFrames = 1;
    AsyncOperationPtr a = engine.sceneManager().LoadSceneAsync("A");
    a->allowSceneActivation = false;
    Step(TestEngine::kFrame, 3);  // built, holding at 0.9
    EXPECT_FLOAT_EQ(a->progress(), 0.9f);
    const std::size_t live = engine.liveObjectCount();
    EXPECT_TRUE(engine.sceneManager().CancelLoad(a));
    EXPECT_EQ(engine.liveObjectCount(), live - 1);
    Step();
    EXPECT_FALSE(engine.sceneManager().isLoading());
    EXPECT_EQ(engine.sceneManager().GetActiveScene()->name(), "Untitled");
    EXPECT_FALSE(Ran("A"));
    EXPECT_FALSE(engine.sceneManager().CancelLoad(nullptr));
}

}  // namespace
}  // namespace gh::test
