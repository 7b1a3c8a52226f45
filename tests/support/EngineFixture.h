#pragma once
// A fresh engine per test: fake wall clock, type registry with the engine's types, delayed
// calls and routines, resources. Use TestEngine as a member of your own fixture, or derive
// from EngineFixture.
//
//   class MyTest : public gh::test::EngineFixture {};
//   TEST_F(MyTest, X) { auto* o = gh::SceneObject::Create("A"); Step(); ... }

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sched/Scheduler.h"

namespace gh::test {

class TestEngine {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    TestEngine();
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Engine engine;
    FakeClock& clock;
    TypeRegistry& registry;
    Scheduler& scheduler;
    Resources& resources;

    // Runs `frames` frames of dt seconds; the fake wall clock moves with them.
    void Step(float dt = kFrame, int frames = 1);
    // Runs frames of dt until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float dt = kFrame);
};

class EngineFixture : public ::testing::Test {
protected:
    TestEngine env;
    Engine& engine = env.engine;
    FakeClock& clock = env.clock;
    TypeRegistry& registry = env.registry;
    Scheduler& scheduler = env.scheduler;
    Resources& resources = env.resources;

    void Step(float dt = TestEngine::kFrame, int frames = 1) { env.Step(dt, frames); }
    void StepSeconds(float seconds, float dt = TestEngine::kFrame) { env.StepSeconds(seconds, dt); }
};

}  // namespace gh::test
