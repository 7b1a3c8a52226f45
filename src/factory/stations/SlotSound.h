#pragma once
// The one place the factory's station and sale sounds go through: the saved sound-effects switch
// of the current map and the sound-effect player.

#include <string_view>

#include "src/framework/OxAudioEnum.h"

namespace SlotSound {

// The current map's saved sound-effects switch; on when there is no game state.
bool CanPlaySound();
// Plays a sound once with the volume factor.
void Play(std::string_view path, float volume, Oxbow::OxAudioEnum kind = Oxbow::OxAudioEnum::SOUND);

}  // namespace SlotSound
