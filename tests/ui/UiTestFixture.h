#pragma once
// A game scene's screen layer for tests: the "GUI" canvas with "normal" and "popup", a
// "UICamera", the screen manager and the animation counter, fixture canvases written as
// templates into a temporary resource folder, and taps fed as mouse clicks. The screen is
// 1080 x 1920 (one canvas unit per pixel).

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DebugSetting.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"
#include "src/framework/FrameworkTypes.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/GameUiTypes.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/anim/AnimationManagerK.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace ui_test {

// A screen component that notes its refreshes (and the statistics screen's Init) in a log.
class ScreenProbe : public gh::Component, public EnableDisableK {
public:
    static inline std::vector<std::string>* log = nullptr;
    void EnableK() override { Note("EnableK"); }
    void DisableK() override { Note("DisableK"); }
    void Note(const std::string& what) {
        if (log) log->push_back(gameObject()->name + ":" + what);
    }
    static void Describe(gh::TypeBuilder<ScreenProbe>&) {}
};

// Counts calls bound in data (start and end listeners of panels).
class CallCounter : public gh::Component {
public:
    int starts = 0, ends = 0;
    void OnStart() { ++starts; }
    void OnEnd() { ++ends; }
    static void Describe(gh::TypeBuilder<CallCounter>& t) {
        t.Method("OnStart", &CallCounter::OnStart).Method("OnEnd", &CallCounter::OnEnd);
    }
};

class UiTestFixture : public gh::test::EngineFixture {
protected:
    UiTestFixture() {
        gh::RegisterInputTypes(registry);
        gh::RegisterWorldTypes(registry);
        gh::RegisterUiTypes(registry);
        gh::RegisterTweenTypes(registry);
        RegisterFrameworkTypes(registry);
        RegisterGameUiTypes(registry);
        registry.Register<ScreenProbe>("ScreenProbe");
        registry.Register<CallCounter>("CallCounter");
        gh::RegisterWorldAssetKinds(resources);
        gh::RegisterUiAssetKinds(resources);
        gh::RegisterTweenAssetKinds(resources);
        gh::TweenManager::Of(engine);
        resources.AddRoot(folder.Path());
        ScreenProbe::log = &log;
        gh::DebugSetting::Set(false);
    }
    ~UiTestFixture() override {
        ScreenProbe::log = nullptr;
        UIManagerK::dataGetInit = nullptr;
        gh::DebugSetting::Set(std::nullopt);
    }

    // Writes a resource file under the temporary root.
    void WriteFile(const std::string& path, const std::string& text) {
        std::filesystem::path file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A canvas template "ui/canvas/<name>": root components and children as JSON arrays.
    void WriteCanvas(const std::string& name, const std::string& rootComponents = "",
                     const std::string& children = "") {
        std::string components = R"({ "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1],
                                      "sizeDelta": [0, 0] } }, { "type": "ScreenProbe" })";
        if (!rootComponents.empty()) components += ", " + rootComponents;
        WriteFile("ui/canvas/" + name + ".json", R"({ "objects": [ { "id": "root", "name": ")" + name +
                                                      R"(", "components": [ )" + components +
                                                      R"( ], "children": [ )" + children + " ] } ] }");
    }
    // A plain canvas with one MoveK panel (Top2Down) that slides up by 100.
    void WritePlainCanvas(const std::string& name) {
        WriteCanvas(name, R"({ "type": "CanvasAnimationManager" })", R"(
            { "name": "Panel", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [400, 400] } },
                { "type": "MoveK", "fields": { "moveDir": "Top2Down", "valueDes": [0, 100, 0] } } ] })");
    }

    // The scene's screen layer; the manager is created last, as in the map scenes.
    void MakeScene(bool withManager = true) {
        auto* camera = gh::SceneObject::Create("UICamera");
        camera->AddComponent<gh::Camera>();
        gui = gh::SceneObject::Create("GUI");
        gui->AddComponent<gh::RectTransform>();
        gui->AddComponent<gh::Canvas>();
        for (const char* name : {"normal", "popup"}) {
            auto* o = gh::SceneObject::Create(name, gui->transform());
            auto* r = o->AddComponent<gh::RectTransform>();
            r->anchorMin = {0, 0};
            r->anchorMax = {1, 1};
            r->sizeDelta = {0, 0};
        }
        gh::SceneObject::Create("AnimationManagerK")->AddComponent<AnimationManagerK>();
        if (withManager) ui = gh::SceneObject::Create("UIManagerK")->AddComponent<UIManagerK>();
        Step();
    }

    gh::SceneObject* Canvas(CanvasTypeK type) {
        auto it = ui->canvasObjDict.find(type);
        return it == ui->canvasObjDict.end() ? nullptr : it->second.Get();
    }
    bool Active(CanvasTypeK type) {
        gh::SceneObject* c = Canvas(type);
        return c && c->activeInHierarchy();
    }
    std::vector<CanvasTypeK> Queue() const { return {ui->canvasQueue.begin(), ui->canvasQueue.end()}; }

    // Taps at a screen point with the left mouse button (press in one frame, release in the next).
    void Tap(gh::Vec2 p) {
        input.MoveMouse(p);
        input.PressMouseButton(0);
        Step();
        input.ReleaseMouseButton(0);
        Step();
    }
    static gh::Vec2 CentreOf(gh::SceneObject& o) {
        gh::Rect r = o.GetComponent<gh::RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    gh::test::TempFolder folder;
    gh::InputSystem& input = gh::InputSystem::Of(engine);
    gh::SceneObject* gui = nullptr;
    UIManagerK* ui = nullptr;
    std::vector<std::string> log;
};

}  // namespace ui_test
