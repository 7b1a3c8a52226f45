/*
 * Walks the level-end points and plays the sale's particles or sound, passing over empty
 * references and inactive points. Both functions write the last active point back through the
 * caller's references. Particles can play at several points in one call, the sound at most once,
 * after the walk.
 */
#include "src/factory/line/LevelEnd.h"

#include "engine/core/SceneObject.h"
#include "src/factory/stations/SlotSound.h"
#include "src/framework/OxCamera.h"
#include "src/framework/TestSound.h"

namespace LevelEnd {

void PlayParticles(const std::vector<gh::Ref<gh::Transform>>& points, gh::Ref<gh::Transform>& lastPoint,
                   gh::Ref<gh::ParticleSystem>& lastParticles, gh::Vec3& lastPosition) {
    for (const gh::Ref<gh::Transform>& p : points) {
        gh::Transform* point = p.Get();
        if (!point || !point->gameObject()->activeInHierarchy()) continue;
        lastPoint = point;
        lastParticles = point->gameObject()->GetComponent<gh::ParticleSystem>();
        lastPosition = point->position();
        // The point is remembered before this test, so an off-screen point still counts as the
        // last one.
        if (!Oxbow::OxCamera::Instance().IsInMainCamera(lastPosition, 0.2f)) continue;
        if (gh::ParticleSystem* ps = lastParticles.Get()) ps->Play();
    }
}

void PlaySound(const std::vector<gh::Ref<gh::Transform>>& points, gh::Ref<gh::Transform>& lastPoint,
               gh::Vec3& lastPosition, Oxbow::OxAudioEnum kind) {
    for (const gh::Ref<gh::Transform>& p : points) {
        gh::Transform* point = p.Get();
        if (!point || !point->gameObject()->activeInHierarchy()) continue;
        lastPoint = point;
        lastPosition = point->position();
    }
    // With no active point in the list, lastPosition still holds the caller's earlier value.
    if (!Oxbow::OxCamera::Instance().IsInMainCamera(lastPosition, 0.0f) || !SlotSound::CanPlaySound()) return;
    SlotSound::Play(kSaleSound, TestSound::Instance().Money, kind);
}

}  // namespace LevelEnd
