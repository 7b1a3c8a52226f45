#include "src/framework/OxAudio.h"

#include <utility>

#include "engine/core/Log.h"

namespace Oxbow {
namespace {

OxAudioSource* Find(OxAudio::Registry& registry, std::string_view name) {
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

// The player under `name`, or the "=== === ..." line and nothing.
OxAudioSource* FindOrSay(OxAudio::Registry& registry, std::string_view name, std::string_view line) {
    OxAudioSource* player = Find(registry, name);
    if (!player) gh::Log::Info(std::string(line) + std::string(name));
    return player;
}

// Forgets the background music when its player leaves the registry, so that asking for the
// same music again plays it.
void ForgetBgmIf(std::string_view removed) {
    if (OxAudio::bgmAudioSourceName && *OxAudio::bgmAudioSourceName == removed)
        OxAudio::bgmAudioSourceName = std::string();
}

}  // namespace

void OxAudio::SetSoundSwitches(SoundSwitches switches) {
    switches_ = std::move(switches);
}

bool OxAudio::SoundEffectsOn() {
    if (switches_.settingsScreen)
        if (std::optional<bool> on = switches_.settingsScreen()) return *on;
    if (switches_.savedSwitch)
        if (std::optional<bool> on = switches_.savedSwitch()) return *on;
    return true;
}

void OxAudio::Play(const std::string& name, int loop, OxAudioEnum kind, float volumeScale) {
    Registry* registry = nullptr;
    if (kind == OxAudioEnum::MUSIC)
        registry = &musicDic;
    else if (kind == OxAudioEnum::SOUND)
        registry = &soundDic;
    else
        return;
    auto it = registry->find(name);
    if (it == registry->end()) it = registry->emplace(name, OxAudioSource::Create(name, volumeScale)).first;
    it->second->Play(loop, volumeScale, kind, nullptr);
}

void OxAudio::PlayOnShortSound(const std::string& name, float volume) {
    if (SoundEffectsOn()) Play(name, 1, OxAudioEnum::SOUND, volume);
}

void OxAudio::PlayLoopingSound(const std::string& name, float volume) {
    Play(name, -1, OxAudioEnum::SOUND, volume);
}

void OxAudio::PlayOnShortMusic(const std::string& name, float volume) {
    Play(name, 1, OxAudioEnum::MUSIC, volume);
}

void OxAudio::PlayLoopingMusic(const std::string& name, float volume) {
    Play(name, -1, OxAudioEnum::MUSIC, volume);
}

void OxAudio::PlayBGM(const std::string& name, float volumeScale, int loopTimes) {
    if (bgmAudioSourceName && *bgmAudioSourceName == name) return;
    StopBGM(false, 0.5f);
    PlayBGMProcess(name, volumeScale, loopTimes);
}

void OxAudio::StopBGM(bool fadeout, float fadeoutTime) {
    const std::string current = bgmAudioSourceName.value_or(std::string());
    auto it = bgmAudioSourceName ? musicDic.find(current) : musicDic.end();
    if (it == musicDic.end()) {
        gh::Log::Info("=== === MusicDic Stop dosen't contain " + current);
        return;
    }
    std::shared_ptr<OxAudioSource> player = it->second;
    musicDic.erase(it);
    player->Stop(fadeout, fadeoutTime);
    bgmAudioSourceName = std::string();
}

void OxAudio::PlayBGMProcess(const std::string& name, float volumeScale, int loopTimes) {
    if (bgmAudioSourceName && *bgmAudioSourceName == name) return;
    bgmAudioSourceName = name;
    Play(name, loopTimes, OxAudioEnum::MUSIC, volumeScale);
}

void OxAudio::PauseBGM() {
    PauseMusic(bgmAudioSourceName.value_or(std::string()));
}

void OxAudio::ResumeBGM() {
    ResumeMusic(bgmAudioSourceName.value_or(std::string()), 0.0f);
}

void OxAudio::PauseAllMusics() {
    for (auto& [name, player] : musicDic) player->Pause();
}

void OxAudio::ResumeAllMusics() {
    for (auto& [name, player] : musicDic) player->Resume(0.0f);
}

void OxAudio::PauseAllSounds() {
    for (auto& [name, player] : soundDic) player->Pause();
}

void OxAudio::ResumeAllSounds() {
    for (auto& [name, player] : soundDic) player->Resume(0.0f);
}

void OxAudio::PauseAll() {
    PauseAllSounds();
    PauseAllMusics();
}

void OxAudio::ResumeAll() {
    ResumeAllSounds();
    ResumeAllMusics();
}

void OxAudio::PauseSound(std::string_view name) {
    if (OxAudioSource* p = FindOrSay(soundDic, name, "=== === SoundDic Pause dosen't contain ")) p->Pause();
}

void OxAudio::PauseMusic(std::string_view name) {
    if (OxAudioSource* p = FindOrSay(musicDic, name, "=== === MusicDic Pause dosen't contain ")) p->Pause();
}

void OxAudio::ResumeSound(std::string_view name) {
    if (OxAudioSource* p = FindOrSay(soundDic, name, "=== === SoundDic Resume dosen't contain "))
        p->Resume(0.0f);
}

void OxAudio::ResumeMusic(std::string_view name, float /*fadeTime*/) {
    // Music always comes back at once, whatever fade is asked for.
    if (OxAudioSource* p = FindOrSay(musicDic, name, "=== === MusicDic Resume dosen't contain "))
        p->Resume(0.0f);
}

void OxAudio::StopSound(std::string_view name) {
    if (OxAudioSource* p = FindOrSay(soundDic, name, "=== === SoundDic Stop dosen't contain "))
        p->Stop(false, 0.0f);
}

void OxAudio::StopMusic(std::string_view name, bool fadeout, float fadeoutTime) {
    auto it = musicDic.find(name);
    if (it == musicDic.end()) {
        gh::Log::Info("=== === MusicDic Stop dosen't contain " + std::string(name));
        return;
    }
    std::shared_ptr<OxAudioSource> player = it->second;  // alive until its fade-out ends
    musicDic.erase(it);
    player->Stop(fadeout, fadeoutTime);
    ForgetBgmIf(name);
}

void OxAudio::StopAllSounds() {
    for (auto& [name, player] : soundDic) player->Stop(false, 0.0f);
}

void OxAudio::StopAllMusics(bool fadeout, float fadeoutTime) {
    Registry players;
    players.swap(musicDic);
    for (auto& [name, player] : players) {
        player->Stop(fadeout, fadeoutTime);
        ForgetBgmIf(name);
    }
}

void OxAudio::StopAll() {
    StopAllSounds();
    StopAllMusics(false, 0.5f);
}

bool OxAudio::IsSoundPlaying(std::string_view name) {
    OxAudioSource* p = Find(soundDic, name);
    return p && p->IsPlaying();
}

bool OxAudio::IsMusicPlaying(std::string_view name) {
    OxAudioSource* p = Find(musicDic, name);
    return p && p->IsPlaying();
}

void OxAudio::SetSoundVolume(float value) {
    soundVolume = value;
    for (auto& [name, player] : soundDic) player->RefreshVolume(value * player->VolumeScale);
}

void OxAudio::SetMusicVolume(float value) {
    musicVolume = value;
    for (auto& [name, player] : musicDic) player->RefreshVolume(value * player->VolumeScale);
}

void OxAudio::ResetForNewRun() {
    soundDic.clear();
    musicDic.clear();
    bgmAudioSourceName.reset();
    MusicName.clear();
    soundVolume = 1.0f;
    musicVolume = 1.0f;
    switches_ = {};
}

}  // namespace Oxbow
