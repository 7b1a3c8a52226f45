// The game's entry and its content: the boot and map scenes as the JSON loader reads them, the
// placeholder factories through the main camera, the game's sounds, a whole start from the real
// content, and the sound-effects switches the audio reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/ObjectLoader.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "src/boot/DotsLoadAnim.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/framework/OxAudio.h"
#include "src/framework/TestSound.h"
#include "src/state/GlobalData.h"
#include "src/ui/SettingCanvasUI.h"
#include "tests/boot/BootFixture.h"

namespace boot_test {
namespace {

using Oxbow::OxAudio;

const char* const kGameSounds[] = {
    "Audios/SoundFX/点击音效/打开关闭窗口", "Audios/SoundFX/点击音效/升级音效",
    "Audios/SoundFX/点击音效/阶段升级音效", "Audios/SoundFX/点击音效/获得钻石钞票",
    "Audios/SoundFX/机器音效/LV1_1",        "Audios/SoundFX/机器音效/LV1_2",
    "Audios/SoundFX/机器音效/L7",           "Audios/SoundFX/机器音效/其他",
    "Audios/SoundFX/回收部件/MoneyChange",
};
const char* const kMusic = "Audios/Musics/背景音乐_YouTube";

using GameBootTest = BootFixture;

TEST_F(GameBootTest, EverySceneFileLoadsWithoutAnError) {
    for (const char* scene : {"Boot", "GameScene", "india_new"}) {
        gh::LogCapture log;
        gh::LoadResult result;
        {
            gh::SceneManager::CreationScope scope(engine.sceneManager(),
                                                  *engine.sceneManager().templateScene());
            result = gh::ObjectLoader::LoadFile(
                engine, std::filesystem::path(GH_CONTENT_DIR) / "scenes" / (std::string(scene) + ".json"));
        }
        EXPECT_TRUE(result.parsed) << scene;
        EXPECT_TRUE(result.ok()) << scene << ": " << (result.errors.empty() ? "" : result.errors.front());
        EXPECT_FALSE(log.Contains("Resources:")) << scene;
        for (gh::SceneObject* root : result.roots) gh::Object::Destroy(root);
    }
}

TEST_F(GameBootTest, TheBootSceneWiresTheLoadingScreen) {
    ASSERT_TRUE(engine.sceneManager().LoadScene(kBootScene));
    LoadManager& m = Loader();
    EXPECT_TRUE(m.progressor && m.versionText && m.txtSceneChanegFirmName && m.bgcar && m.noticeText);
    EXPECT_TRUE(m.startLoadObj && m.sceneLoadObj);
    EXPECT_FLOAT_EQ(m.stopValue, 60.0f);
    for (const std::string& picture : {m.sceneBgCar1, m.sceneBgCar2})
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::path(GH_CONTENT_DIR) / (picture + ".png")))
            << picture;
    ASSERT_NE(DotsLoadAnim::Instance, nullptr);
    EXPECT_EQ(DotsLoadAnim::Instance->dots.size(), 3u);
    EXPECT_EQ(m.gameObject()->scene(), engine.sceneManager().keptScene());
    EXPECT_NE(gh::SceneObject::Find("UICamera"), nullptr);
}

// Both maps' real factories are checked in tests/content/scene.

TEST_F(GameBootTest, EverySoundTheGamePlaysHasAClip) {
    for (const char* sound : kGameSounds) {
        OxAudio::PlayOnShortSound(sound, 1.0f);
        auto it = OxAudio::soundDic.find(sound);
        ASSERT_NE(it, OxAudio::soundDic.end()) << sound;
        ASSERT_NE(it->second->Audio->clip, nullptr) << sound;
        EXPECT_GT(it->second->Audio->clip->length, 0.05f) << sound;
        EXPECT_TRUE(it->second->IsPlaying()) << sound;
    }
    OxAudio::PlayBGM(kMusic, 0.8f, -1);
    ASSERT_TRUE(OxAudio::IsMusicPlaying(kMusic));
    EXPECT_GT(OxAudio::musicDic.at(kMusic)->Audio->clip->length, 5.0f);
}

TEST_F(GameBootTest, TheSettingsScreensSwitchWinsOverTheSavedOneWhileTheScreenExists) {
    const std::string click = kGameSounds[0];
    auto plays = [&] {
        OxAudio::StopAllSounds();
        OxAudio::PlayOnShortSound(click, 1.0f);
        return OxAudio::IsSoundPlaying(click);
    };
    EXPECT_TRUE(plays());  // no game state at all

    auto* hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
    auto scenes = std::make_shared<SaveSceneDomain>();
    auto map = std::make_shared<GameDataDomain>();
    hub->SetDomainData(scenes, map);
    map->music.fxOn = false;
    EXPECT_FALSE(plays());
    map->music.fxOn = true;
    EXPECT_TRUE(plays());

    auto* screen = gh::SceneObject::Create("Canvas_Setting")->AddComponent<SettingCanvasUI>();
    EXPECT_EQ(SettingCanvasUI::Instance, screen);
    screen->fxOn = false;
    EXPECT_FALSE(plays());  // the screen's switch wins
    map->music.fxOn = false;
    screen->fxOn = true;
    EXPECT_TRUE(plays());

    gh::Object::Destroy(screen->gameObject());
    EXPECT_EQ(SettingCanvasUI::Instance, nullptr);
    EXPECT_FALSE(plays());  // back to the saved switch
    gh::Object::Destroy(hub->gameObject());
    EXPECT_TRUE(plays());
}

TEST_F(GameBootTest, AFirstStartPlaysTheFirstMapsFactoryWithItsMusic) {
    SetTableBytesLoader(nullptr);  // the tables come through the resource loader, as in the game
    StartGearhaven(engine);
    ASSERT_NE(LoadManager::Instance, nullptr);
    LoadManager::Instance->LoadDoneEvent.Subscribe([this] { ++loadsDone; });
    ASSERT_TRUE(RunUntilLoaded(10.0f));
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(loadsDone, 1);
    EXPECT_FALSE(OxTable::Instance().GameTable->TaskData.empty());
    EXPECT_EQ(ConfigManager::Instance().config, OxTable::Instance().GameTable);
    Step();
    EXPECT_EQ(OxAudio::bgmAudioSourceName, kMusic);
    EXPECT_TRUE(OxAudio::IsMusicPlaying(kMusic));
    EXPECT_NE(gh::Camera::main(), nullptr);
    EXPECT_EQ(Store().Load<SaveSceneDomain>("ghvn", "qorv123")->sceneNum, 1);
}

TEST_F(GameBootTest, AStartResumesTheMapTheSaveNames) {
    SaveSceneDomain record;
    record.sceneNum = 2;
    record.sceneDomainDict.emplace(2, GameDataDomain{});
    Store().Save<std::string>("ghvn", "FileName", "ghvn");
    Store().Save("ghvn", "qorv123", record);
    gh::LogCapture log;
    SetTableBytesLoader(nullptr);
    StartGearhaven(engine);
    ASSERT_TRUE(RunUntilLoaded(10.0f));
    EXPECT_EQ(ActiveScene(), "india_new");
    EXPECT_TRUE(log.Contains("LoadManager: loading map 2 (GameTableK2, india_new)"));
    EXPECT_TRUE(log.Contains("LoadManager: india_new is loaded"));
    Step();
    EXPECT_TRUE(OxAudio::IsMusicPlaying(kMusic));
}

}  // namespace
}  // namespace boot_test
