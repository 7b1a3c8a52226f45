// Audio source state on real time, the command queue for the front end, and clip headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/world/World.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace gh;

namespace {

class AudioTest : public test::EngineFixture {
protected:
    AudioSource* MakeSource(float clipLength) {
        auto* s = SceneObject::Create("Audios/SoundFX/Click")->AddComponent<AudioSource>();
        s->clip = AudioClip::Make(clipLength, "Audios/SoundFX/Click");
        return s;
    }
    std::vector<AudioCommandKind> Kinds() {
        std::vector<AudioCommandKind> out;
        for (const AudioCommand& c : AudioOutput::Of(engine).TakeCommands()) out.push_back(c.kind);
        return out;
    }
};

TEST_F(AudioTest, MainVoicePlaysItsClipOnceOrLoops) {
    AudioSource* s = MakeSource(1.0f);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    StepSeconds(0.6f);
    EXPECT_NEAR(s->time(), 0.6f, 0.02f);
    s->Play();  // restarts
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    StepSeconds(1.05f);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    StepSeconds(2.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.05f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->clipLength(), 1.0f);
}

TEST_F(AudioTest, OneShotsOverlapPauseHoldsAndSoundRunsOnRealTime) {
    AudioSource* s = MakeSource(1.0f);
    auto shortClip = AudioClip::Make(0.5f);
    s->PlayOneShot(shortClip);
    StepSeconds(0.25f);
    s->PlayOneShot(shortClip, 0.5f);
    EXPECT_EQ(s->oneShotCount(), 2);
    StepSeconds(0.3f);
    EXPECT_EQ(s->oneShotCount(), 1);
    EXPECT_TRUE(s->isPlaying());

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    StepSeconds(2.0f);
    EXPECT_EQ(s->oneShotCount(), 1);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // A stopped game clock does not stop sound.
    Time::SetTimeScale(0.0f);
    StepSeconds(0.3f);
    Time::SetTimeScale(1.0f);
    EXPECT_FALSE(s->isPlaying());

    // No clip: nothing plays (a player whose sound could not be loaded).
    s->clip = nullptr;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->clipLength(), 0.0f);
    LogCapture log;
    s->PlayOneShot(nullptr);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(log.Contains("PlayOneShot without a clip"));
}

TEST_F(AudioTest, CommandsAreQueuedOnlyWhileRecordingAndStopSurvivesTheSource) {
    AudioSource* s = MakeSource(1.0f);
    s->Play();
    EXPECT_TRUE(AudioOutput::Of(engine).TakeCommands().empty());

    AudioOutput::Of(engine).SetRecording(true);
    s->loop = true;
    s->Play();
    s->PlayOneShot(s->clip, 0.25f);
    s->Pause();
    s->Pause();  // already paused: nothing new
    s->UnPause();
    std::vector<AudioCommand> cmds = AudioOutput::Of(engine).TakeCommands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, AudioCommandKind::Play);
    EXPECT_TRUE(cmds[0].loop);
    EXPECT_EQ(cmds[0].clip, s->clip);
    EXPECT_EQ(cmds[1].kind, AudioCommandKind::PlayOneShot);
    EXPECT_FLOAT_EQ(cmds[1].volumeScale, 0.25f);
    EXPECT_EQ(cmds[2].kind, AudioCommandKind::Pause);
    EXPECT_EQ(cmds[3].kind, AudioCommandKind::Resume);
    EXPECT_EQ(cmds[3].source.Get(), s);

    // Destroying a playing source stops it; the command names it by id.
    std::uint64_t id = s->instanceId();
    Object::Destroy(s->gameObject());
    cmds = AudioOutput::Of(engine).TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, AudioCommandKind::Stop);
    EXPECT_EQ(cmds[0].sourceId, id);
    EXPECT_FALSE(cmds[0].source);

    // Deactivating stops; a silent source sends no stop.
    AudioSource* t = MakeSource(1.0f);
    t->Stop();
    t->Play();
    t->gameObject()->SetActive(false);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(Kinds(), (std::vector<AudioCommandKind>{AudioCommandKind::Play, AudioCommandKind::Stop}));
}

// A RIFF WAVE image: `extra` chunks go between the format and the data chunk.
std::string Wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t dataBytes,
                const std::string& extra = "", bool dataFirst = false) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    std::string fmt =
        "fmt " + u32(16) + u16(1) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
    std::string data = "data" + u32(dataBytes) + std::string(dataBytes, '\0');
    std::string body = dataFirst ? data + fmt : fmt + extra + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(4 + body.size())) + "WAVE" + body;
}

TEST_F(AudioTest, WaveHeadersGiveTheClipLength) {
    auto mono = AudioClip::FromWavBytes(Wav(22050, 1, 16, 22050), "mono");
    ASSERT_TRUE(mono);
    EXPECT_FLOAT_EQ(mono->length, 0.5f);
    EXPECT_EQ(mono->samples, 11025);
    // Stereo, with an odd-sized chunk (padded) before the data.
    std::string odd = "LIST" + std::string{3, 0, 0, 0} + "abc" + std::string(1, '\0');
    auto stereo = AudioClip::FromWavBytes(Wav(44100, 2, 16, 44100 * 4, odd), "stereo");
    ASSERT_TRUE(stereo);
    EXPECT_FLOAT_EQ(stereo->length, 1.0f);
    EXPECT_EQ(stereo->channels, 2);

    LogCapture log;
    std::string good = Wav(8000, 1, 8, 8000);
    EXPECT_FALSE(AudioClip::FromWavBytes("RIFX" + good.substr(4), "bad tag"));
    EXPECT_FALSE(AudioClip::FromWavBytes(good.substr(0, 30), "cut in the format"));
    EXPECT_FALSE(AudioClip::FromWavBytes(Wav(8000, 1, 8, 8000, "", true), "data first"));
    EXPECT_FALSE(AudioClip::FromWavBytes(Wav(8000, 0, 8, 8000), "no channels"));
    EXPECT_FALSE(AudioClip::FromWavBytes("", "empty"));
    EXPECT_EQ(log.Count("AudioClip '"), 5);
    // A data length beyond the end of the file counts only what is there.
    auto cut = AudioClip::FromWavBytes(good.substr(0, good.size() - 4000), "cut data");
    ASSERT_TRUE(cut);
    EXPECT_FLOAT_EQ(cut->length, 0.5f);

    test::TempFolder folder;
    std::filesystem::path file = folder / "tone.wav";
    std::ofstream(file, std::ios::binary) << good;
    auto fromFile = AudioClip::FromWavFile(file);
    ASSERT_TRUE(fromFile);
    EXPECT_FLOAT_EQ(fromFile->length, 1.0f);
    EXPECT_EQ(fromFile->file, file.string());
    std::filesystem::remove(file);
    EXPECT_FALSE(AudioClip::FromWavFile(file));
}

}  // namespace
