/*
 * Keeps what the level-end sound needs from one sale to the next: LevelEnd::PlaySound writes the
 * point it found into these fields and takes audioEnum as the kind of sound.
 */
#pragma once
// The sale's sound at the last active level-end sound point (the set-up's allIndiaLevelEndSound).

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxAudioEnum.h"
#include "src/framework/OxSingletonMono.h"

class IndiaLevelEndSoundController : public Oxbow::OxSingletonMono<IndiaLevelEndSoundController> {
public:
    static constexpr std::string_view FullTypeName = "IndiaLevelEndSoundController";

    gh::Ref<gh::Transform> soundTest;
    // Still tested against the camera when a later call finds no active point.
    gh::Vec3 vector3Test;
    Oxbow::OxAudioEnum audioEnum = Oxbow::OxAudioEnum::SOUND;

    void IndiaSoundEndLevel();

    static void Describe(gh::TypeBuilder<IndiaLevelEndSoundController>& t);
};
