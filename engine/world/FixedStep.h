#pragma once
// The fixed step: components derived from FixedUpdateBehaviour get FixedUpdate() at a steady
// rate of game time (`fixedDeltaTime`, 50 a second), as many times a frame as the frame's time
// step holds, after the frame's updates. FixedStep::deltaTime() is the step's length.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class FixedUpdateBehaviour : public Component {
public:
    virtual void FixedUpdate() = 0;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<FixedUpdateBehaviour>& t) { t.Base<Component>(); }

protected:
    FixedUpdateBehaviour() = default;
    FixedUpdateBehaviour(const FixedUpdateBehaviour&) = default;
};

class FixedStep final : public EngineModule {
public:
    explicit FixedStep(Engine& engine);
    ~FixedStep() override;
    static FixedStep& Of(Engine& engine);
    static float deltaTime();

    float fixedDeltaTime = 0.02f;

    void Add(FixedUpdateBehaviour* c);
    void Remove(FixedUpdateBehaviour* c);
    void Step();

private:
    Engine& engine_;
    StageHookId hook_ = 0;
    float owed_ = 0.0f;
    std::vector<Ref<FixedUpdateBehaviour>> members_;
};

}  // namespace gh
