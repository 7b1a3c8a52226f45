#include "tests/support/EngineFixture.h"

#include <cmath>

namespace gh::test {

TestEngine::TestEngine()
    : clock(engine.SetClock(std::make_unique<FakeClock>())),
      registry(TypeRegistry::Of(engine)),
      scheduler(Scheduler::Of(engine)),
      resources(Resources::Of(engine)) {
    Random::InitState(12345);
}

TestEngine::~TestEngine() = default;

void TestEngine::Step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(dt);
        engine.Step(dt);
    }
}

void TestEngine::StepSeconds(float seconds, float dt) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1.0e-4f));
    Step(dt, frames);
}

}  // namespace gh::test
