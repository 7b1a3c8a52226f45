#include "engine/world/AudioOutput.h"

#include <utility>

namespace gh {

AudioOutput& AudioOutput::Of(Engine& engine) {
    if (auto* o = engine.FindModule<AudioOutput>()) return *o;
    return engine.AddModule(std::make_unique<AudioOutput>());
}

AudioOutput* AudioOutput::CurrentOrNull() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &Of(*e) : nullptr;
}

void AudioOutput::SetRecording(bool recording) {
    recording_ = recording;
    if (!recording_) commands_.clear();
}

void AudioOutput::Push(AudioCommand command) {
    if (recording_) commands_.push_back(std::move(command));
}

std::vector<AudioCommand> AudioOutput::TakeCommands() {
    return std::exchange(commands_, {});
}

}  // namespace gh
