// RegisterAllModules: every module's types and asset kinds, the animation asset resolver and
// the bridge that hands presses off the UI to the world.
#include <gtest/gtest.h>

#include "app/AppModules.h"
#include "engine/anim/Anim.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"
#include "tests/app/AppFiles.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace gearhaven::test {
namespace {

using namespace gh;

class AppModulesTest : public gh::test::EngineFixture {
protected:
    AppModulesTest() {
        RegisterAllModules(engine);
        resources.AddRoot(dir.Path());
    }
    gh::test::TempFolder dir;
};

TEST_F(AppModulesTest, EveryModuleRegistersItsTypes) {
    for (const char* type :
         {"Transform", "Camera", "MeshRenderer", "BoxCollider", "AudioSource", "Canvas", "Image", "Text",
          "Button", "InputField", "ClipPlayer", "StateAnimator", "OxTime"})
        EXPECT_NE(registry.Find(type), nullptr) << type;
    // Twice is harmless (tests and the app may both call it).
    RegisterAllModules(engine);
    EXPECT_NE(registry.Find("Camera"), nullptr);
}

TEST_F(AppModulesTest, AssetKindsLoadTheirFiles) {
    WriteWav(dir / "Audios/SoundFX/beep.wav", 0.25f);
    WriteText(dir / "mats/red.mat.json", R"({"color": "#FF0000", "emissionColor": [0, 0, 0.5]})");
    WriteText(dir / "anims/jump.clip.json", R"({"length": 1.5, "events": [{"t": 0.5, "fn": "Land"}]})");
    WriteText(
        dir / "anims/robot.animator.json",
        R"({"defaultState": "idle", "states": [{"name": "idle"}, {"name": "jump", "clip": "anims/jump"}],
                  "parameters": [{"name": "Go", "type": "trigger"}],
                  "transitions": [{"from": "idle", "to": "jump", "conditions": [{"param": "Go"}]}]})");
    WriteText(dir / "ui/fade.uipreset.json", R"({"name": "Fade", "type": "Hide", "fade": {"alpha": 0}})");
    ASSERT_TRUE(WritePng(dir / "ui/coin.png", 3, 5, 255, 200, 0));

    auto beep = resources.Get<AudioClip>("Audios/SoundFX/beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length, 0.25f, 1e-4f);
    EXPECT_EQ(beep->file, (dir / "Audios/SoundFX/beep.wav").string());

    auto red = resources.Get<Material>("mats/red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->color, Color(1, 0, 0, 1));
    EXPECT_EQ(red->emissionColor, Color(0, 0, 0.5f, 1));

    auto jump = resources.Get<AnimationClip>("anims/jump");
    ASSERT_TRUE(jump);
    EXPECT_FLOAT_EQ(jump->length, 1.5f);
    auto robot = resources.Get<AnimatorController>("anims/robot");
    ASSERT_TRUE(robot);
    ASSERT_EQ(robot->states.size(), 2u);
    EXPECT_EQ(robot->states[1].clip, jump) << "the controller's clip is the cached clip asset";

    auto fade = resources.Get<UIPreset>("ui/fade");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->kind, UIAnimKind::Hide);
    EXPECT_TRUE(fade->fade.enabled);

    auto coin = resources.Get<Sprite>("ui/coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->width, 3);
    EXPECT_EQ(coin->height, 5);
    EXPECT_EQ(coin->file, dir / "ui/coin.png");

    // A kind finds only its own files.
    EXPECT_FALSE(resources.Get<Material>("anims/jump"));
    EXPECT_FALSE(resources.Get<AudioClip>("ui/coin"));
}

TEST_F(AppModulesTest, BrokenAssetFilesAreLoggedAndGiveNothing) {
    WriteText(dir / "mats/typo.mat.json", R"({"colour": "#FF0000"})");
    WriteText(dir / "mats/junk.mat.json", "not json");
    WriteText(dir / "ui/fake.png", "GIF89a, not a PNG at all");
    WriteText(dir / "Audios/bad.wav", "RIFF");
    LogCapture log;
    EXPECT_FALSE(resources.Get<Material>("mats/typo"));
    EXPECT_TRUE(log.Contains("mats/typo.mat.json: unknown field 'colour' of 'Material'"));
    EXPECT_FALSE(resources.Get<Material>("mats/junk"));
    EXPECT_TRUE(log.Contains("not a JSON object"));
    EXPECT_FALSE(resources.Get<Sprite>("ui/fake"));
    EXPECT_TRUE(log.Contains("is not a PNG picture"));
    EXPECT_FALSE(resources.Get<AudioClip>("Audios/bad"));
}

TEST_F(AppModulesTest, PngSizes) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x04\x38\0\0\x07\x80", 24);
    int w = 0, h = 0;
    ASSERT_TRUE(Sprite::ReadPngSize(png, w, h));
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    EXPECT_FALSE(Sprite::ReadPngSize(png.substr(0, 20), w, h)) << "cut short";
    std::string zero = png;
    zero.replace(16, 4, std::string(4, '\0'));
    EXPECT_FALSE(Sprite::ReadPngSize(zero, w, h)) << "no width";
    std::string huge = png;
    huge[16] = '\x80';
    EXPECT_FALSE(Sprite::ReadPngSize(huge, w, h)) << "beyond what PNG allows";
}

TEST_F(AppModulesTest, SceneFieldsAndClipEventsReachAssetsByPath) {
    WriteWav(dir / "Audios/SoundFX/beep.wav", 0.25f);
    WriteText(dir / "mats/red.mat.json", R"({"color": "#FF0000"})");
    WriteText(dir / "anims/jump.clip.json", R"({"length": 1})");
    WriteText(dir / "scenes/Kinds.json", R"({"objects": [{"name": "Thing", "components": [
        {"type": "MeshRenderer", "fields": {"material": {"asset": "mats/red"}}},
        {"type": "AudioSource", "fields": {"clip": {"asset": "Audios/SoundFX/beep"}}},
        {"type": "ClipPlayer", "fields": {"clip": {"asset": "anims/jump"}}}]}]})");
    ASSERT_TRUE(engine.sceneManager().LoadScene("Kinds"));
    SceneObject* thing = SceneObject::Find("Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->GetComponent<MeshRenderer>()->sharedMaterial(), resources.Get<Material>("mats/red"));
    EXPECT_EQ(thing->GetComponent<AudioSource>()->clip, resources.Get<AudioClip>("Audios/SoundFX/beep"));
    EXPECT_EQ(thing->GetComponent<ClipPlayer>()->clip, resources.Get<AnimationClip>("anims/jump"));

    // Clip events with asset arguments find them through Resources.
    EXPECT_EQ(AnimSystem::Of(engine).ResolveAsset("Audios/SoundFX/beep"),
              resources.Get<AudioClip>("Audios/SoundFX/beep"));
    LogCapture log;
    EXPECT_EQ(AnimSystem::Of(engine).ResolveAsset("nothing/here"), nullptr);
}

// Records the world pointer calls and the UI-style pointer events a world object receives.
class WorldTarget : public Component,
                    public IWorldPointerDownHandler,
                    public IWorldPointerUpHandler,
                    public IWorldPointerClickHandler,
                    public IPointerClickHandler {
public:
    std::vector<std::string> calls;
    void OnPointerDown(const WorldPointerEvent&) override { calls.push_back("down"); }
    void OnPointerUp(const WorldPointerEvent&) override { calls.push_back("up"); }
    void OnPointerClick(const WorldPointerEvent&) override { calls.push_back("click"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("ui-click"); }
};

class WorldPointerBridgeTest : public AppModulesTest {
protected:
    WorldPointerBridgeTest() {
        auto* cam = SceneObject::Create("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographic = true;
        auto* o = SceneObject::Create("Station");
        o->AddComponent<BoxCollider>();
        target = o->AddComponent<WorldTarget>();
        Step();
    }
    // The screen's centre: the camera looks straight at the box.
    const Vec2 centre{540, 960};

    void Tap(Vec2 down, Vec2 up) {
        input.MoveMouse(down);
        input.PressMouseButton(0);
        Step();
        input.MoveMouse(up);
        Step();
        input.ReleaseMouseButton(0);
        Step();
    }

    InputSystem& input = InputSystem::Of(engine);
    WorldTarget* target = nullptr;
};

TEST_F(WorldPointerBridgeTest, APressOffTheUiReachesTheWorld) {
    // The event system's own events come first in the frame, the world pointer calls after.
    Tap(centre, centre);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"down", "ui-click", "up", "click"}));
}

TEST_F(WorldPointerBridgeTest, ADragPastTheThresholdIsNoClick) {
    Tap(centre, centre + Vec2(0, 40));
    EXPECT_EQ(target->calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(WorldPointerBridgeTest, UiInFrontTakesThePress) {
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    auto* panel = SceneObject::Create("Panel", canvas->transform());
    panel->AddComponent<RectTransform>()->sizeDelta = {400, 400};
    panel->AddComponent<Image>();
    Step();
    Tap(centre, centre);
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(WorldPointerBridgeTest, ATouchIsOneTapNotTwo) {
    input.BeginTouch(3, centre);  // also drives the mouse
    Step();
    input.EndTouch(3, centre);
    Step();
    EXPECT_EQ(target->calls, (std::vector<std::string>{"down", "ui-click", "up", "click"}));
    // A cancelled touch makes no click.
    target->calls.clear();
    input.BeginTouch(4, centre);
    Step();
    input.CancelTouch(4);
    Step();
    EXPECT_EQ(target->calls, (std::vector<std::string>{"down"}));
}

}  // namespace
}  // namespace gearhaven::test
