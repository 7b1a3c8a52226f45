#include "engine/backend_sdl/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace gh {

namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<AudioPlayer> AudioPlayer::Open() {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("audio: no sound device (") + Mix_GetError() + "); the game runs silent");
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<AudioPlayer>(new AudioPlayer());
}

AudioPlayer::~AudioPlayer() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

Mix_Chunk* AudioPlayer::ChunkOf(const AudioClip& clip) {
    const std::string name = clip.path.empty() ? clip.file : clip.path;
    if (clip.file.empty()) {
        if (reported_.insert(name).second)
            Log::Warning("audio: clip '" + name + "' has no sound file; it is silent");
        return nullptr;
    }
    if (auto it = chunks_.find(clip.file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk && reported_.insert(name).second)
        Log::Warning("audio: sound file " + clip.file + " cannot be played (" + Mix_GetError() +
                     "); it is silent");
    chunks_.emplace(clip.file, chunk);
    return chunk;
}

void AudioPlayer::Forget(int channel) {
    for (auto& [id, s] : sources_)
        std::erase_if(s.voices, [channel](const Voice& v) { return v.channel == channel; });
}

void AudioPlayer::SetVolume(const SourceVoices& s, const Voice& v) const {
    float level = std::clamp(s.volume * v.volumeScale, 0.0f, 1.0f);
    Mix_Volume(v.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void AudioPlayer::Start(SourceVoices& s, const AudioCommand& c, bool main) {
    if (!c.clip) return;
    Mix_Chunk* chunk = ChunkOf(*c.clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, main && c.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    Forget(channel);          // a channel that ended by itself may be handed out again
    Voice v{channel, main ? 1.0f : c.volumeScale, main};
    SetVolume(s, v);
    s.voices.push_back(v);
}

void AudioPlayer::Apply(std::vector<AudioCommand> commands) {
    for (const AudioCommand& c : commands) {
        SourceVoices& s = sources_[c.sourceId];
        if (c.source) {
            s.source = c.source;
            s.volume = c.source->volume;
        }
        switch (c.kind) {
            case AudioCommandKind::Play:
                for (const Voice& v : s.voices)
                    if (v.main) Mix_HaltChannel(v.channel);
                std::erase_if(s.voices, [](const Voice& v) { return v.main; });
                Start(s, c, true);
                break;
            case AudioCommandKind::PlayOneShot:
                Start(s, c, false);
                break;
            case AudioCommandKind::Pause:
                for (const Voice& v : s.voices) Mix_Pause(v.channel);
                break;
            case AudioCommandKind::Resume:
                for (const Voice& v : s.voices) Mix_Resume(v.channel);
                break;
            case AudioCommandKind::Stop:
                for (const Voice& v : s.voices) Mix_HaltChannel(v.channel);
                s.voices.clear();
                break;
        }
    }
}

void AudioPlayer::Refresh() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        SourceVoices& s = it->second;
        std::erase_if(s.voices, [](const Voice& v) { return Mix_Playing(v.channel) == 0; });
        if (AudioSource* src = s.source.Get()) {
            if (src->volume != s.volume) {
                s.volume = src->volume;
                for (const Voice& v : s.voices) SetVolume(s, v);
            }
        }
        if (s.voices.empty())
            it = sources_.erase(it);
        else
            ++it;
    }
}

int AudioPlayer::VoiceCount(std::uint64_t sourceId) const {
    auto it = sources_.find(sourceId);
    return it == sources_.end() ? 0 : static_cast<int>(it->second.voices.size());
}

int AudioPlayer::PausedVoiceCount(std::uint64_t sourceId) const {
    auto it = sources_.find(sourceId);
    if (it == sources_.end()) return 0;
    int n = 0;
    for (const Voice& v : it->second.voices)
        if (Mix_Paused(v.channel)) ++n;
    return n;
}

}  // namespace gh
