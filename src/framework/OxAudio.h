#pragma once
// Sound effects and music by resource path ("Audios/SoundFX/...", "Audios/Musics/..."). Two
// registries map a path to its player (OxAudioSource), made on the first play of the path and
// kept across map loads: sounds play as overlapping one-shots, the background music loops, and
// a map change to the same music keeps it playing. Every member is static.
//
// The short sounds of screens and buttons (PlayOnShortSound) are silent while sound effects are
// off: the settings screen's switch while that screen exists, else the current map's saved
// switch, else on. The game tells the audio where those switches are (SetSoundSwitches).
// By-name operations on a path without a player log an information line ("=== === ...") and do
// nothing else.
//
//     OxAudio::PlayOnShortSound("Audios/SoundFX/点击音效/打开关闭窗口", 1.0f);
//     OxAudio::PlayBGM("Audios/Musics/背景音乐_YouTube", 0.8f, -1);

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "src/framework/OxAudioEnum.h"
#include "src/framework/OxAudioSource.h"

namespace Oxbow {

class OxAudio : public gh::Component {
public:
    using Registry = std::map<std::string, std::shared_ptr<OxAudioSource>, std::less<>>;

    static inline float soundVolume = 1.0f;
    static inline float musicVolume = 1.0f;
    static inline Registry soundDic;
    static inline Registry musicDic;
    // Path of the current background music; none before the first one.
    static inline std::optional<std::string> bgmAudioSourceName;
    static inline std::string MusicName;  // kept, not used

    // Where the sound-effects switches are read. Each answers nothing while its owner is absent.
    struct SoundSwitches {
        std::function<std::optional<bool>()> settingsScreen;  // the settings screen's switch
        std::function<std::optional<bool>()> savedSwitch;     // the current map's saved switch
    };
    static void SetSoundSwitches(SoundSwitches switches);
    // The gate of PlayOnShortSound.
    static bool SoundEffectsOn();

    // Plays `name` in the registry of `kind` (made on first use); another kind does nothing.
    static void Play(const std::string& name, int loop, OxAudioEnum kind, float volumeScale);
    static void PlayOnShortSound(const std::string& name, float volume);
    static void PlayLoopingSound(const std::string& name, float volume);
    static void PlayOnShortMusic(const std::string& name, float volume);
    static void PlayLoopingMusic(const std::string& name, float volume);

    // Switches the background music; the music already playing is left alone.
    static void PlayBGM(const std::string& name, float volumeScale, int loopTimes);
    static void StopBGM(bool fadeout, float fadeoutTime);
    static void PlayBGMProcess(const std::string& name, float volumeScale, int loopTimes);
    static void PauseBGM();
    static void ResumeBGM();

    static void PauseAllMusics();
    static void ResumeAllMusics();
    static void PauseAllSounds();
    static void ResumeAllSounds();
    static void PauseAll();
    static void ResumeAll();

    static void PauseSound(std::string_view name);
    static void PauseMusic(std::string_view name);
    static void ResumeSound(std::string_view name);
    static void ResumeMusic(std::string_view name, float fadeTime);
    static void StopSound(std::string_view name);
    // Stops as asked and takes the player out of the music registry at once.
    static void StopMusic(std::string_view name, bool fadeout, float fadeoutTime);
    // Stops every sound player at once; they stay registered.
    static void StopAllSounds();
    // Stops every music player as asked and empties the music registry.
    static void StopAllMusics(bool fadeout, float fadeoutTime);
    static void StopAll();

    static bool IsSoundPlaying(std::string_view name);
    static bool IsMusicPlaying(std::string_view name);

    static float SoundVolume() { return soundVolume; }
    static float MusicVolume() { return musicVolume; }
    // Stores the volume and re-applies it to every player of that kind.
    static void SetSoundVolume(float value);
    static void SetMusicVolume(float value);
    static Registry& SoundDic() { return soundDic; }
    static Registry& MusicDic() { return musicDic; }

    // Forgets every player, the background music and the switches, and puts the volumes back
    // to 1, as at the start of a run (a new engine).
    static void ResetForNewRun();

private:
    static inline SoundSwitches switches_;
};

}  // namespace Oxbow
