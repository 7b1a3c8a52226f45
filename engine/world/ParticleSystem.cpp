#include "engine/world/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace gh {

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled() || state_->emitting) return;
    state_->playing = state_->emitting = state_->particles = true;
    state_->time = 0.0f;
    state_->sinceEmission = 0.0f;
}

void ParticleSystem::StopSelf(bool clear) {
    if (state_->emitting) state_->sinceEmission = 0.0f;
    state_->playing = state_->emitting = false;
    if (clear) state_->particles = false;
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) return PlaySelf();
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>()) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (!withChildren) return StopSelf(clear);
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) p->StopSelf(clear);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(true);
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime());
}

void ParticleSystem::Advance(float dt) {
    State& s = state_.value;
    if (s.emitting) {
        s.time += dt;
        if (s.time >= duration) {
            if (loop && duration > 0.0f) {
                s.time = std::fmod(s.time, duration);
            } else {
                s.emitting = false;
                s.sinceEmission = s.time - duration;
                s.time = duration;
            }
        }
    } else if (s.particles) {
        s.sinceEmission += dt;
    }
    if (!s.emitting && s.particles && s.sinceEmission >= startLifetime) s.particles = false;
    if (s.playing && !s.emitting && !s.particles) s.playing = false;
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Base<Component>()
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("playOnAwake", &ParticleSystem::playOnAwake);
}

}  // namespace gh
