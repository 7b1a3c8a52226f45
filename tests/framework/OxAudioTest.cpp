// Sound and music players by path: one-shots, loops, volumes, the background-music switch,
// fades, pausing, the sound-effects gate and the lines logged for missing players.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/world/World.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxTime.h"
#include "src/framework/TestSound.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/TempFolder.h"

using gh::LogCapture;
using gh::LogLevel;
using Oxbow::OxAudio;
using Oxbow::OxAudioEnum;
using Oxbow::OxAudioSource;

namespace {

const std::string kClick = "Audios/SoundFX/点击音效/打开关闭窗口";  // 0.5 s
const std::string kPaint = "Audios/SoundFX/机器音效/L7";            // 1 s
const std::string kMusicA = "Audios/Musics/A";                      // 4 s
const std::string kMusicB = "Audios/Musics/B";                      // 4 s

// A silent mono 16-bit WAVE file of the given length.
void WriteWave(const std::filesystem::path& file, float seconds) {
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    const std::uint32_t dataBytes = samples * 2;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class OxAudioTest : public gh::test::FrameworkFixture {
protected:
    OxAudioTest() {
        gh::RegisterWorldTypes(registry);
        gh::RegisterWorldAssetKinds(resources);
        OxAudio::ResetForNewRun();
        WriteWave(sounds / (kClick + ".wav"), 0.5f);
        WriteWave(sounds / (kPaint + ".wav"), 1.0f);
        WriteWave(sounds / (kMusicA + ".wav"), 4.0f);
        WriteWave(sounds / (kMusicB + ".wav"), 4.0f);
        resources.AddRoot(sounds.Path());
    }
    ~OxAudioTest() override { OxAudio::ResetForNewRun(); }

    static OxAudioSource* Sound(const std::string& name) {
        auto it = OxAudio::soundDic.find(name);
        return it == OxAudio::soundDic.end() ? nullptr : it->second.get();
    }
    static OxAudioSource* Music(const std::string& name) {
        auto it = OxAudio::musicDic.find(name);
        return it == OxAudio::musicDic.end() ? nullptr : it->second.get();
    }
    static std::size_t Timers() { return Oxbow::OxTime::Instance().handlers().size(); }

    gh::test::TempFolder sounds;
};

TEST_F(OxAudioTest, OneShotsOfOnePathOverlapOnOnePlayerAndTheSecondResetsTheVolume) {
    OxAudio::PlayOnShortSound(kClick, 1.0f);
    OxAudioSource* player = Sound(kClick);
    ASSERT_NE(player, nullptr);
    gh::AudioSource* source = player->Audio.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject()->name, kClick);
    EXPECT_EQ(source->transform()->parent()->gameObject()->name, "(singleton) Oxbow.OxResource");
    EXPECT_FALSE(source->loop);

    StepSeconds(0.2f);
    OxAudio::PlayOnShortSound(kClick, 0.5f);
    EXPECT_EQ(Sound(kClick), player);
    EXPECT_EQ(OxAudio::soundDic.size(), 1u);
    EXPECT_EQ(source->oneShotCount(), 2);  // both are heard
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_EQ(Timers(), 2u);  // one end timer per one-shot

    StepSeconds(0.4f);  // the first has ended
    EXPECT_EQ(source->oneShotCount(), 1);
    EXPECT_EQ(Timers(), 1u);
    StepSeconds(0.4f);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FALSE(OxAudio::IsSoundPlaying(kClick));
    EXPECT_EQ(Timers(), 0u);
}

TEST_F(OxAudioTest, AGlobalVolumeScalesThePlayersOfItsKindOnly) {
    OxAudio::Play(kClick, 1, OxAudioEnum::SOUND, 0.5f);
    OxAudio::Play(kMusicA, -1, OxAudioEnum::MUSIC, 0.8f);
    gh::AudioSource* sound = Sound(kClick)->Audio.Get();
    gh::AudioSource* music = Music(kMusicA)->Audio.Get();
    EXPECT_FLOAT_EQ(sound->volume, 0.5f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);

    OxAudio::SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(OxAudio::SoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sound->volume, 0.25f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);

    OxAudio::SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    OxAudio::Play(kClick, 1, OxAudioEnum::SOUND, 1.0f);  // a new play follows the global volume
    EXPECT_FLOAT_EQ(sound->volume, 0.5f);

    // A kind that is neither sound nor music plays nothing.
    OxAudio::Play(kPaint, 1, static_cast<OxAudioEnum>(7), 1.0f);
    EXPECT_EQ(Sound(kPaint), nullptr);
    EXPECT_EQ(Music(kPaint), nullptr);
}

TEST_F(OxAudioTest, BackgroundMusicSwitchesOnlyForAnotherPath) {
    LogCapture log;
    OxAudio::PlayBGM(kMusicA, 0.8f, -1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "=== === MusicDic Stop dosen't contain "));  // the first of the run
    OxAudioSource* a = Music(kMusicA);
    ASSERT_NE(a, nullptr);
    gh::AudioSource* aSource = a->Audio.Get();
    EXPECT_TRUE(aSource->loop);
    EXPECT_TRUE(aSource->isPlaying());
    EXPECT_EQ(OxAudio::bgmAudioSourceName, kMusicA);

    StepSeconds(1.0f);
    log.Clear();
    OxAudio::PlayBGM(kMusicA, 0.8f, -1);  // the same music goes on
    EXPECT_EQ(Music(kMusicA), a);
    EXPECT_NEAR(aSource->time(), 1.0f, 0.05f);
    EXPECT_TRUE(log.Lines().empty());

    OxAudio::PlayBGM(kMusicB, 0.8f, -1);
    EXPECT_FALSE(aSource->isPlaying());  // stopped at once
    EXPECT_EQ(Music(kMusicA), nullptr);
    ASSERT_NE(Music(kMusicB), nullptr);
    gh::AudioSource* bSource = Music(kMusicB)->Audio.Get();
    EXPECT_TRUE(bSource->isPlaying());
    EXPECT_TRUE(bSource->loop);
    StepSeconds(5.0f);
    EXPECT_TRUE(bSource->isPlaying());  // loops past its length

    OxAudio::PlayBGM(kMusicA, 0.8f, -1);
    ASSERT_NE(Music(kMusicA), nullptr);
    EXPECT_NE(Music(kMusicA)->Audio.Get(), aSource);  // a new player
    EXPECT_TRUE(OxAudio::IsMusicPlaying(kMusicA));
    EXPECT_FALSE(bSource->isPlaying());
    EXPECT_EQ(OxAudio::musicDic.size(), 1u);
}

TEST_F(OxAudioTest, MusicAndPlayersOutliveSceneLoads) {
    OxAudio::PlayBGM(kMusicA, 0.8f, -1);
    OxAudio::PlayOnShortSound(kClick, 1.0f);
    gh::AudioSource* music = Music(kMusicA)->Audio.Get();
    StepSeconds(0.5f);
    LoadEmptyScene();
    Step();
    OxAudio::PlayBGM(kMusicA, 0.8f, -1);  // the next map's start asks for the same music
    EXPECT_EQ(Music(kMusicA)->Audio.Get(), music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), 0.5f);
    EXPECT_NE(Sound(kClick)->Audio.Get(), nullptr);
}

TEST_F(OxAudioTest, StopMusicWithAFadeLeavesTheRegistryAtOnceAndStopsAfterTheFade) {
    OxAudio::PlayBGM(kMusicA, 1.0f, -1);
    gh::AudioSource* source = Music(kMusicA)->Audio.Get();
    OxAudio::StopMusic(kMusicA, true, 2.0f);
    EXPECT_EQ(Music(kMusicA), nullptr);
    EXPECT_FALSE(OxAudio::IsMusicPlaying(kMusicA));  // no player any more

    StepSeconds(1.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->volume, 0.0f);
    EXPECT_LT(source->volume, 1.0f);
    StepSeconds(1.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.0f);

    // The background music that was stopped can be asked for again.
    OxAudio::PlayBGM(kMusicA, 1.0f, -1);
    EXPECT_TRUE(OxAudio::IsMusicPlaying(kMusicA));
}

TEST_F(OxAudioTest, StopAllMusicsFadesEveryPlayerAndEmptiesTheRegistry) {
    OxAudio::PlayLoopingMusic(kMusicA, 1.0f);
    OxAudio::PlayLoopingMusic(kMusicB, 1.0f);
    gh::AudioSource* a = Music(kMusicA)->Audio.Get();
    gh::AudioSource* b = Music(kMusicB)->Audio.Get();
    OxAudio::StopAllMusics(true, 1.0f);
    EXPECT_TRUE(OxAudio::musicDic.empty());
    StepSeconds(0.5f);
    EXPECT_TRUE(a->isPlaying());
    StepSeconds(0.6f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());

    OxAudio::PlayLoopingSound(kPaint, 1.0f);
    OxAudio::StopAll();
    EXPECT_FALSE(OxAudio::IsSoundPlaying(kPaint));
    EXPECT_NE(Sound(kPaint), nullptr);  // sounds stay registered
}

TEST_F(OxAudioTest, PausedMusicResumesWhereItStoppedAtFullVolumeAtOnce) {
    OxAudio::PlayBGM(kMusicA, 0.8f, -1);
    gh::AudioSource* source = Music(kMusicA)->Audio.Get();
    StepSeconds(1.5f);
    OxAudio::PauseAllMusics();
    EXPECT_FALSE(source->isPlaying());
    StepSeconds(2.0f);
    OxAudio::ResumeAllMusics();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_NEAR(source->time(), 1.5f, 0.05f);

    // A player resumed with a fade comes back from silence.
    OxAudioSource* player = Music(kMusicA);
    player->Pause();
    player->Resume(1.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    StepSeconds(1.05f);
    EXPECT_NEAR(source->volume, 0.8f, 1e-4f);
}

TEST_F(OxAudioTest, PausingAOneShotHoldsItsEndTimer) {
    OxAudio::PlayOnShortSound(kPaint, 1.0f);  // 1 s
    bool ended = false;
    OxAudioSource* player = Sound(kPaint);
    player->mAction = [&] { ended = true; };
    StepSeconds(0.5f);
    OxAudio::PauseSound(kPaint);
    StepSeconds(2.0f);
    EXPECT_FALSE(ended);
    EXPECT_EQ(player->Audio->oneShotCount(), 1);
    OxAudio::ResumeSound(kPaint);
    StepSeconds(0.4f);
    EXPECT_FALSE(ended);
    StepSeconds(0.2f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(player->Audio->oneShotCount(), 0);

    // Stopping removes the end timer.
    OxAudio::PlayOnShortSound(kPaint, 1.0f);
    OxAudio::StopSound(kPaint);
    EXPECT_EQ(Timers(), 0u);
    EXPECT_FALSE(OxAudio::IsSoundPlaying(kPaint));
}

TEST_F(OxAudioTest, APathWithoutAClipGivesASilentPlayerWithoutAnEndTimer) {
    LogCapture log;
    OxAudio::PlayOnShortSound("Audios/SoundFX/nowhere", 1.0f);
    OxAudioSource* player = Sound("Audios/SoundFX/nowhere");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Audio->clip, nullptr);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Timers(), 0u);
    EXPECT_TRUE(log.Contains("no sound at \"Audios/SoundFX/nowhere\""));
    OxAudio::PlayOnShortSound("Audios/SoundFX/nowhere", 1.0f);  // still nothing, still one player
    EXPECT_EQ(OxAudio::soundDic.size(), 1u);
}

TEST_F(OxAudioTest, ByNameOperationsOnMissingPlayersLogTheirLineAndDoNothing) {
    struct Case {
        void (*op)(std::string_view);
        const char* line;
    };
    const Case cases[] = {
        {&OxAudio::PauseSound, "=== === SoundDic Pause dosen't contain "},
        {[](std::string_view n) { OxAudio::PauseMusic(n); }, "=== === MusicDic Pause dosen't contain "},
        {&OxAudio::ResumeSound, "=== === SoundDic Resume dosen't contain "},
        {[](std::string_view n) { OxAudio::ResumeMusic(n, 0.5f); },
         "=== === MusicDic Resume dosen't contain "},
        {&OxAudio::StopSound, "=== === SoundDic Stop dosen't contain "},
        {[](std::string_view n) { OxAudio::StopMusic(n, true, 1.0f); },
         "=== === MusicDic Stop dosen't contain "},
    };
    OxAudio::PlayOnShortSound(kClick, 1.0f);
    OxAudio::PlayBGM(kMusicA, 1.0f, -1);
    for (const Case& c : cases) {
        LogCapture log;
        c.op("Audios/Musics/none");
        EXPECT_TRUE(log.Has(LogLevel::Info, std::string(c.line) + "Audios/Musics/none")) << c.line;
        EXPECT_EQ(log.Lines().size(), 1u) << c.line;
    }
    EXPECT_TRUE(OxAudio::IsMusicPlaying(kMusicA));
    EXPECT_EQ(OxAudio::soundDic.size(), 1u);
    EXPECT_EQ(OxAudio::musicDic.size(), 1u);
    EXPECT_FALSE(OxAudio::IsSoundPlaying("Audios/Musics/none"));
    EXPECT_FALSE(OxAudio::IsMusicPlaying("Audios/Musics/none"));
}

TEST_F(OxAudioTest, ShortSoundsFollowTheSettingsScreenSwitchThenTheSavedOne) {
    struct Case {
        std::optional<bool> screen;
        std::optional<bool> saved;
        bool plays;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},  // no settings screen and no game state
        {std::nullopt, true, true},
        {std::nullopt, false, false},
        {true, false, true},
        {false, true, false},  // the screen's switch wins once the screen exists
        {false, false, false},
    };
    for (const Case& c : cases) {
        OxAudio::SetSoundSwitches({[&] { return c.screen; }, [&] { return c.saved; }});
        OxAudio::StopAllSounds();
        OxAudio::PlayOnShortSound(kClick, 1.0f);
        EXPECT_EQ(OxAudio::IsSoundPlaying(kClick), c.plays)
            << "screen " << (c.screen ? *c.screen : -1) << " saved " << (c.saved ? *c.saved : -1);
    }
    // Station and sale sounds are gated by their callers, not here.
    OxAudio::SetSoundSwitches({[] { return std::optional<bool>(false); }, nullptr});
    OxAudio::Play(kPaint, 1, OxAudioEnum::SOUND, 0.85f);
    EXPECT_TRUE(OxAudio::IsSoundPlaying(kPaint));
}

TEST_F(OxAudioTest, StationSoundScalesHaveTheirDefaults) {
    TestSound& scales = TestSound::Instance();
    EXPECT_FLOAT_EQ(scales.Lv1_1, 0.8f);
    EXPECT_FLOAT_EQ(scales.Lv1_2, 0.8f);
    EXPECT_FLOAT_EQ(scales.Lv7, 0.85f);
    EXPECT_FLOAT_EQ(scales.Money, 1.0f);
    EXPECT_FLOAT_EQ(scales.Else, 1.0f);
    EXPECT_EQ(scales.gameObject()->name, "(singleton) TestSound");
}

}  // namespace
