#pragma once
// AudioPlayer: plays the audio sources' commands (AudioOutput) through SDL2_mixer. Each
// source has a main voice and any number of overlapping one-shot voices, each on a mixer
// channel; pause, resume and stop act on all of a source's voices; every frame each voice's
// volume follows its source's volume (times a one-shot's scale). Clips play from the WAVE
// file they were read from; a clip that has no file or whose file cannot be read is silent
// (logged once). Open the player on an SDL audio driver of your choice (tests use "dummy").

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/world/AudioOutput.h"
#include "engine/world/AudioSource.h"

struct Mix_Chunk;

namespace gh {

class AudioPlayer {
public:
    // nullptr (logged) when no sound device can be opened.
    static std::unique_ptr<AudioPlayer> Open();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void Apply(std::vector<AudioCommand> commands);
    // Volumes follow the sources; voices that have ended are forgotten.
    void Refresh();

    // Voices of a source that still sound or are paused.
    int VoiceCount(std::uint64_t sourceId) const;
    int PausedVoiceCount(std::uint64_t sourceId) const;

private:
    AudioPlayer() = default;
    struct Voice {
        int channel = -1;
        float volumeScale = 1.0f;
        bool main = false;
    };
    struct SourceVoices {
        Ref<AudioSource> source;
        float volume = 1.0f;
        std::vector<Voice> voices;
    };
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    void Start(SourceVoices& s, const AudioCommand& c, bool main);
    void Forget(int channel);
    void SetVolume(const SourceVoices& s, const Voice& v) const;

    std::map<std::uint64_t, SourceVoices> sources_;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null: cannot be read
    std::set<std::string> reported_;
};

}  // namespace gh
