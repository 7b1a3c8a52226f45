#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/world/AudioClip.h"
#include "src/framework/LoadExternResourcesL.h"
#include "src/framework/OxResource.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/TempFolder.h"

using gh::LogCapture;
using gh::LogLevel;
using gh::SceneObject;
using gh::TextAsset;
using Oxbow::OxResource;

namespace {

class OxResourceTest : public gh::test::FrameworkFixture {
protected:
    OxResourceTest() { resources.AddRoot(root); }

    void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static bool HasWarningsOrErrors(const LogCapture& log) {
        for (const auto& [level, line] : log.Lines())
            if (level != LogLevel::Info) return true;
        return false;
    }

    gh::test::TempFolder dir;
    std::filesystem::path root = dir / "res";
    OxResource& res = OxResource::Instance();
};

TEST_F(OxResourceTest, LivesOnTheKeptObjectTheAudioRegistryUses) {
    EXPECT_EQ(res.gameObject()->name, "(singleton) Oxbow.OxResource");
    LoadEmptyScene();
    EXPECT_EQ(&OxResource::Instance(), &res);
}

TEST_F(OxResourceTest, LoadsTemplatesByPath) {
    Write("ui/canvas/Canvas_test.json", R"({ "objects": [ { "name": "Canvas_test" } ] })");
    SceneObject* canvas = res.LoadRes<SceneObject>("ui/canvas/Canvas_test");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name, "Canvas_test");
    EXPECT_EQ(res.LoadRes<SceneObject>("ui/canvas/Canvas_test", true),
              canvas);  // cached; the flag changes nothing
    EXPECT_EQ(LoadExternResourcesL::Instance().GetPrefab_M("ui/canvas/Canvas_test"), canvas);
    auto any = std::dynamic_pointer_cast<gh::TemplateAsset>(res.LoadRes("ui/canvas/Canvas_test"));
    ASSERT_TRUE(any);
    EXPECT_EQ(any->root.Get(), canvas);
}

TEST_F(OxResourceTest, LoadsTextAndRawBytesExactly) {
    Write("texts/hello.txt", "你好\n");
    const std::string binary("MOLVEN\0\x01\xff\r\n", 12);
    Write("GameTableK7", binary);
    Write("ui/icon/a.png", "\x89PNG");

    EXPECT_EQ(res.LoadRes<TextAsset>("texts/hello")->text(), "你好\n");
    auto raw = res.LoadRes<TextAsset>("GameTableK7");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->bytes(), binary);
    EXPECT_EQ(res.LoadRes<TextAsset>("ui/icon/a.png")->bytes(), "\x89PNG");  // a file named in full
    EXPECT_EQ(res.LoadSprite("ui/icon/a"), std::optional<std::string>("ui/icon/a"));
}

TEST_F(OxResourceTest, SoundsLoadByTypeOnceTheirKindIsRegistered) {
    Write("Audios/SoundFX/beep.wav", "RIFF");
    EXPECT_EQ(res.LoadRes<gh::AudioClip>("Audios/SoundFX/beep"), nullptr);
    resources.AddKind(
        {"sound", {".wav"}, &typeid(gh::AudioClip), [](const std::filesystem::path&, std::string_view p) {
             return std::shared_ptr<gh::Asset>(gh::AudioClip::Make(0.25f, std::string(p)));
         }});
    auto clip = res.LoadRes<gh::AudioClip>("Audios/SoundFX/beep");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 0.25f);
}

TEST_F(OxResourceTest, MissingResourcesGiveNothingWithoutComplaint) {
    Write("texts/hello.txt", "hi");
    std::filesystem::create_directories(root / "ui/empty");
    LogCapture log;
    EXPECT_EQ(res.LoadRes<SceneObject>("ui/canvas/Canvas_none"), nullptr);
    EXPECT_EQ(res.LoadRes<SceneObject>("texts/hello"), nullptr);  // text, not a template
    EXPECT_EQ(res.LoadRes<TextAsset>("ui/empty"), nullptr);       // a folder is no file
    EXPECT_EQ(res.LoadRes<gh::AudioClip>("texts/hello"), nullptr);
    EXPECT_EQ(res.LoadRes("nothing/here"), nullptr);
    EXPECT_EQ(res.LoadSprite("ui/icon/none"), std::nullopt);
    EXPECT_EQ(res.LoadSprite("texts/hello"), std::nullopt);
    EXPECT_EQ(LoadExternResourcesL::Instance().GetPrefab_M("Prefab2/None"), nullptr);
    EXPECT_FALSE(HasWarningsOrErrors(log));

    // A path that leaves the resource folders is refused (and logged by the resources).
    std::ofstream(dir / "outside.txt") << "secret";
    EXPECT_EQ(res.LoadRes<TextAsset>("../outside"), nullptr);
    EXPECT_TRUE(log.Contains("invalid resource path '../outside'"));
}

TEST_F(OxResourceTest, AsyncLoadsCallBackOnALaterFrame) {
    Write("Prefabs/AI/Car3.json", R"({ "objects": [ { "name": "Car3" } ] })");
    LogCapture log;
    std::vector<SceneObject*> got;
    int calls = 0;
    res.LoadResAsync<SceneObject>("Prefabs/AI/Car3", [&](SceneObject* o) {
        got.push_back(o);
        ++calls;
    });
    res.LoadResAsync<SceneObject>("Prefabs/AI/None", [&](SceneObject* o) {
        got.push_back(o);
        ++calls;
    });
    std::shared_ptr<gh::Asset> any;
    bool anyCalled = false;
    res.LoadResAsync("Prefabs/AI/None", [&](std::shared_ptr<gh::Asset> a) {
        any = std::move(a);
        anyCalled = true;
    });
    EXPECT_EQ(calls, 0);  // never inside the request
    EXPECT_TRUE(log.Has(LogLevel::Info, "~~~~~~ LoadResAsync Prefabs/AI/Car3 !"));
    EXPECT_EQ(log.Count("~~~~~~ LoadResAsync"), 2);  // only the typed form logs

    Step(gh::test::TestEngine::kFrame, 2);
    ASSERT_EQ(calls, 2);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->name, "Car3");
    EXPECT_EQ(got[1], nullptr);  // a missing asset still calls back, with nothing
    EXPECT_TRUE(anyCalled);
    EXPECT_EQ(any, nullptr);
}

TEST_F(OxResourceTest, AsyncLoadsEndWithTheLoader) {
    bool called = false;
    res.LoadResAsync<TextAsset>("texts/any", [&](std::shared_ptr<TextAsset>) { called = true; });
    gh::Object::Destroy(res.gameObject());
    Step(gh::test::TestEngine::kFrame, 2);
    EXPECT_FALSE(called);
}

}  // namespace
