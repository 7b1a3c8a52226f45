#pragma once
// The sale's particles at the level-end points of the built line (the set-up's allIndiaLevelEndEffect).

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/ParticleSystem.h"
#include "src/framework/OxSingletonMono.h"

class IndiaLevelEndEffectController : public Oxbow::OxSingletonMono<IndiaLevelEndEffectController> {
public:
    static constexpr std::string_view FullTypeName = "IndiaLevelEndEffectController";

    gh::Ref<gh::Transform> transform_LevelEnd_;
    gh::Ref<gh::ParticleSystem> particleSystem_LevelEnd_;
    gh::Vec3 worldPosLevelEnd_;

    void LevelEndEffectController();

    static void Describe(gh::TypeBuilder<IndiaLevelEndEffectController>& t);
};
