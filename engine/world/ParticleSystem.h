#pragma once
// ParticleSystem: the state of a particle effect, without particles: whether it plays and
// emits, how far into its emission cycle it is, and whether particles it emitted are still
// alive (each lives startLifetime seconds). Runs on game time. The window front end draws
// the effect from this state and the start colour.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/FreshOnCopy.h"

namespace gh {

class ParticleSystem : public Component {
public:
    float duration = 5.0f;       // seconds of one emission cycle
    bool loop = true;            // emit cycle after cycle until stopped
    float startLifetime = 5.0f;  // seconds each particle lives
    Color startColor = Color::white();
    bool playOnAwake = true;  // plays whenever its object becomes active

    // Starts emitting from the start of the cycle (nothing when it emits already). With
    // children, the systems below it play too. An inactive system does not play.
    void Play(bool withChildren = true);
    // Stops emitting; particles already emitted live on unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);

    bool isPlaying() const { return state_->playing; }
    bool isEmitting() const { return state_->emitting; }
    // Neither playing nor showing particles.
    bool isStopped() const { return !state_->playing && !state_->particles; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return state_->emitting || state_->particles; }
    // Seconds into the current emission cycle.
    float time() const { return state_->time; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(TypeBuilder<ParticleSystem>& t);

private:
    struct State {
        bool playing = false;
        bool emitting = false;
        bool particles = false;  // emitted particles still alive
        float time = 0.0f;
        float sinceEmission = 0.0f;  // seconds since emission stopped
    };
    void PlaySelf();
    void StopSelf(bool clear);
    void Advance(float dt);

    FreshOnCopy<State> state_;
};

}  // namespace gh
