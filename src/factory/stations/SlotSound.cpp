/*
 * Forwards sound requests to the game state's switch and to the audio player.
 */
#include "src/factory/stations/SlotSound.h"

#include <string>

#include "src/framework/OxAudio.h"
#include "src/state/GlobalData.h"

namespace SlotSound {

bool CanPlaySound() {
    GlobalData* hub = GlobalData::Instance;
    return hub ? hub->CanPlaySound() : true;
}

void Play(std::string_view path, float volume, Oxbow::OxAudioEnum kind) {
    // The player takes kind before volume, the reverse of this function's order.
    Oxbow::OxAudio::Play(std::string(path), 1, kind, volume);
}

}  // namespace SlotSound
