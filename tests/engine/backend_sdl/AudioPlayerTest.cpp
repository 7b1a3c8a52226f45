// Sound through SDL2_mixer on SDL's dummy driver (no real device is opened).
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/backend_sdl/AudioPlayer.h"
#include "tests/engine/backend_sdl/FrontEndFixture.h"
#include "tests/support/TempFolder.h"

namespace gh::test {
namespace {

// A silent 16-bit mono WAVE file of `seconds`.
void WriteWav(const std::filesystem::path& file, float seconds) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t rate = 22050;
    const auto bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::string fmt = "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    std::string data = "data" + u32(bytes) + std::string(bytes, '\0');
    std::ofstream(file, std::ios::binary)
        << "RIFF" << u32(static_cast<std::uint32_t>(4 + fmt.size() + data.size())) << "WAVE" << fmt << data;
}

class AudioPlayerTest : public FrontEndFixture {
protected:
    AudioPlayerTest() {
        WriteWav(dir / "loop.wav", 0.5f);
        WriteWav(dir / "blip.wav", 0.05f);
        resources.AddRoot(dir.Path());
    }
    TempFolder dir;
};

TEST_F(AudioPlayerTest, VoicesFollowTheSources) {
    SdlFrontEnd& fe = Open(54, 96, true);
    AudioPlayer* player = fe.audio();
    ASSERT_NE(player, nullptr) << "the dummy driver always opens";
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = resources.Get<AudioClip>("loop");
    ASSERT_TRUE(source->clip);
    auto blip = resources.Get<AudioClip>("blip");
    const std::uint64_t id = source->instanceId();

    source->loop = true;
    source->Play();
    source->PlayOneShot(blip);
    source->PlayOneShot(blip, 0.5f);
    Frame();
    EXPECT_EQ(player->VoiceCount(id), 3) << "a main voice and two overlapping one-shots";

    source->Pause();
    Frame();
    EXPECT_EQ(player->PausedVoiceCount(id), player->VoiceCount(id));
    source->UnPause();
    Frame();
    EXPECT_EQ(player->PausedVoiceCount(id), 0);

    // The one-shots end by themselves; the loop goes on.
    for (int i = 0; i < 200 && player->VoiceCount(id) > 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Frame();
    }
    EXPECT_EQ(player->VoiceCount(id), 1);

    source->Stop();
    Frame();
    EXPECT_EQ(player->VoiceCount(id), 0);

    // Destroying a playing source stops it.
    source->Play();
    Frame();
    EXPECT_EQ(player->VoiceCount(id), 1);
    Object::Destroy(source->gameObject());
    Frame();
    EXPECT_EQ(player->VoiceCount(id), 0);
}

TEST_F(AudioPlayerTest, AClipWithoutASoundFileIsSilentAndSaidOnce) {
    SdlFrontEnd& fe = Open(54, 96, true);
    ASSERT_NE(fe.audio(), nullptr);
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    auto ghost = AudioClip::Make(0.2f, "Audios/SoundFX/ghost");
    LogCapture log;
    source->PlayOneShot(ghost);
    source->PlayOneShot(ghost);
    Frame();
    EXPECT_EQ(fe.audio()->VoiceCount(source->instanceId()), 0);
    EXPECT_EQ(log.Count("Audios/SoundFX/ghost"), 1);
    EXPECT_TRUE(source->oneShotCount() > 0) << "the source's own state goes on as in a headless run";
}

}  // namespace
}  // namespace gh::test
