/*
 * Joins the sound folder and the given name into one path for the audio player.
 */
#include "src/ui/buttons/ButtonSounds.h"

#include "src/framework/OxAudio.h"

namespace button_sounds {

void Play(std::string_view name) {
    Oxbow::OxAudio::PlayOnShortSound(std::string(dirPathSound) + std::string(name), 1.0f);
}

}  // namespace button_sounds
