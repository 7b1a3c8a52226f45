#pragma once
// The sale's sound at the last active level-end sound point (the set-up's allLevelEndSound).

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxAudioEnum.h"
#include "src/framework/OxSingletonMono.h"

class LevelEndSoundController : public Oxbow::OxSingletonMono<LevelEndSoundController> {
public:
    static constexpr std::string_view FullTypeName = "LevelEndSoundController";

    gh::Ref<gh::Transform> soundTest;
    gh::Vec3 vector3Test;
    Oxbow::OxAudioEnum audioEnum = Oxbow::OxAudioEnum::SOUND;

    void SoundEndLevel();

    static void Describe(gh::TypeBuilder<LevelEndSoundController>& t);
};
