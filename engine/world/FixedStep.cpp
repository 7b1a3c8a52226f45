#include "engine/world/FixedStep.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace gh {

void FixedUpdateBehaviour::OnEnable() {
    if (gameObject() && gameObject()->engine()) FixedStep::Of(*gameObject()->engine()).Add(this);
}

void FixedUpdateBehaviour::OnDisable() {
    if (gameObject() && gameObject()->engine())
        if (auto* s = gameObject()->engine()->FindModule<FixedStep>()) s->Remove(this);
}

FixedStep::FixedStep(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddStageHook(FrameStage::Update, [this] { Step(); });
}

FixedStep::~FixedStep() {
    engine_.RemoveStageHook(hook_);
}

FixedStep& FixedStep::Of(Engine& engine) {
    if (auto* s = engine.FindModule<FixedStep>()) return *s;
    return engine.AddModule(std::make_unique<FixedStep>(engine));
}

float FixedStep::deltaTime() {
    Engine* e = Engine::CurrentOrNull();
    FixedStep* s = e ? e->FindModule<FixedStep>() : nullptr;
    return s ? s->fixedDeltaTime : 0.02f;
}

void FixedStep::Add(FixedUpdateBehaviour* c) {
    Remove(c);
    members_.emplace_back(c);
}

void FixedStep::Remove(FixedUpdateBehaviour* c) {
    std::erase_if(members_, [c](const Ref<FixedUpdateBehaviour>& r) { return !r.Get() || r.Get() == c; });
}

void FixedStep::Step() {
    if (!(fixedDeltaTime > 0.0f)) return;
    owed_ += Time::deltaTime();
    // A long frame runs at most a quarter second of steps.
    owed_ = std::min(owed_, 0.25f);
    while (owed_ >= fixedDeltaTime - 1.0e-6f) {
        owed_ -= fixedDeltaTime;
        std::vector<Ref<FixedUpdateBehaviour>> now = members_;
        for (const Ref<FixedUpdateBehaviour>& r : now)
            if (FixedUpdateBehaviour* c = r.Get(); c && c->isActiveAndEnabled()) c->FixedUpdate();
    }
}

}  // namespace gh
