#pragma once
// The sale's particles and sound over the level-end points of the built line, shared by both
// maps' level-end components.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "engine/world/ParticleSystem.h"
#include "src/framework/OxAudioEnum.h"

namespace LevelEnd {

inline constexpr const char* kSaleSound = "Audios/SoundFX/回收部件/MoneyChange";

// Every active point plays its particles when on screen (margin 0.2); the last one is remembered.
void PlayParticles(const std::vector<gh::Ref<gh::Transform>>& points, gh::Ref<gh::Transform>& lastPoint,
                   gh::Ref<gh::ParticleSystem>& lastParticles, gh::Vec3& lastPosition);
// The last active point (or the one remembered) plays the sale sound when on screen and sound
// effects are on.
void PlaySound(const std::vector<gh::Ref<gh::Transform>>& points, gh::Ref<gh::Transform>& lastPoint,
               gh::Vec3& lastPosition, Oxbow::OxAudioEnum kind);

}  // namespace LevelEnd
