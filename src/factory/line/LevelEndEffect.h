#pragma once
// The sale's particles at the level-end points of the built line (the set-up's allLevelEnd).

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/ParticleSystem.h"
#include "src/framework/OxSingletonMono.h"

class LevelEndEffect : public Oxbow::OxSingletonMono<LevelEndEffect> {
public:
    static constexpr std::string_view FullTypeName = "LevelEndEffect";

    gh::Ref<gh::Transform> transform_LevelEnd;
    gh::Ref<gh::ParticleSystem> particleSystem_LevelEnd;
    gh::Vec3 worldPosLevelEnd;

    void LevelEndEffectController();

    static void Describe(gh::TypeBuilder<LevelEndEffect>& t);
};
