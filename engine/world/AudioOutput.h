#pragma once
// AudioOutput: what the audio sources ask of the sound device, as a queue of commands the
// window front end takes once per frame and plays (through SDL2_mixer). Headless runs and
// tests that do not record drop the commands; the sources' own state is kept either way.
//
// A source has one main voice (Play) and any number of overlapping one-shot voices
// (PlayOneShot). Pause, Resume and Stop act on all of a source's voices. Volume is not
// queued: the front end reads each live source's `volume` every frame (times a one-shot's
// volumeScale). A Stop carries the source's id, which stays usable after the source is gone.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/world/AudioClip.h"

namespace gh {

class AudioSource;

enum class AudioCommandKind { Play, PlayOneShot, Pause, Resume, Stop };

struct AudioCommand {
    AudioCommandKind kind = AudioCommandKind::Play;
    std::uint64_t sourceId = 0;       // the source's instanceId()
    Ref<AudioSource> source;          // empty once the source is destroyed
    std::shared_ptr<AudioClip> clip;  // Play and PlayOneShot
    bool loop = false;                // Play
    float volumeScale = 1.0f;         // PlayOneShot
};

class AudioOutput final : public EngineModule {
public:
    static AudioOutput& Of(Engine& engine);
    static AudioOutput* CurrentOrNull();

    // Commands are kept only while recording (the front end turns it on).
    void SetRecording(bool recording);
    bool recording() const { return recording_; }

    void Push(AudioCommand command);
    // The commands since the last call, oldest first.
    std::vector<AudioCommand> TakeCommands();

private:
    bool recording_ = false;
    std::vector<AudioCommand> commands_;
};

}  // namespace gh
