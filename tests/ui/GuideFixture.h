#pragma once
// The tutorial on a small scene: the screen layer of UiTestFixture, a game-state hub with a
// first-map record, the three spawner objects, the tutorial overlay (tap catcher, dialog with
// head, name and text, finger, hold hint) under the GUI canvas, the camera guide with its five
// jump points and four arrows, tutorial rows and texts built in code, a recording bridge and a
// recording bus. Optionally a main camera with the live camera for real jumps.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FakeNativeBridge.h"
#include "engine/platform/Prefs.h"
#include "src/camera/CameraCtrlt.h"
#include "src/camera/CameraTypes.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/factory/FactoryTypes.h"
#include "src/factory/rooms/ISArrow.h"
#include "src/framework/OxMessageT.h"
#include "src/services/GameServices.h"
#include "src/state/GlobalData.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/GuidManagerK2.h"
#include "src/ui/guide/FingerPointObj.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {

// Notes every message of the keys it listens to, in order.
class GuideBus : public gh::Component {
public:
    std::vector<std::pair<std::string, std::string>> seen;
    void Listen(const std::string& key) {
        Oxbow::OxMessageT::Instance().RegisterEvent_M(
            key,
            Oxbow::OxDelegate<const std::string&>(this,
                                                  [this, key](const std::string& text) { seen.emplace_back(key, text); }),
            Oxbow::DelegeteType::MULTIPLE);
    }
    int Count(const std::string& key, const std::string& text) const {
        int n = 0;
        for (const auto& [k, t] : seen) n += (k == key && t == text) ? 1 : 0;
        return n;
    }
    static void Describe(gh::TypeBuilder<GuideBus>&) {}
};

class GuideFixture : public UiTestFixture {
protected:
    void SetUp() override {
        RegisterFactoryTypes(registry);
        RegisterCameraTypes(registry);
        registry.Register<GuideBus>("GuideBus");
        auto fake = std::make_unique<gh::FakeNativeBridge>();
        bridge = fake.get();
        GameServices::Parts parts;
        parts.bridge = std::move(fake);
        parts.prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
        GameServices::Install(engine, std::move(parts));

        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetEnabled(false);
        all = std::make_shared<SaveSceneDomain>();
        UseMap(1);
        for (auto* slot : {&hub->normalCreateCarObj, &hub->guidCarSpawn, &hub->ren})
            *slot = gh::SceneObject::Create("Spawner");
        bus = gh::SceneObject::Create("Bus")->AddComponent<GuideBus>();

        MakeScene();
        MakeOverlay();
        MakeGuide(5);
        Text(LocalEnum::GuidTalkerName, "助理");
        Text(LocalEnum::Guid1, "欢迎来到工厂");
    }
    void TearDown() override {
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }

    // The hub on map n's record (made when missing).
    void UseMap(int n) {
        all->sceneNum = n;
        all->sceneDomainDict[n].sceneNum = n;
        if (n == 2) all->sceneDomainDict[n].guidDomain.isOverGuid = true;
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[n]));
        domain = hub->saveDomain.get();
    }

    gh::RectTransform* Rect(gh::SceneObject* o, gh::Vec2 anchor, gh::Vec2 pos, gh::Vec2 size) {
        auto* r = o->AddComponent<gh::RectTransform>();
        r->anchorMin = r->anchorMax = anchor;
        r->SetAnchoredPosition(pos);
        r->sizeDelta = size;
        return r;
    }
    void Stretch(gh::SceneObject* o) {
        auto* r = o->AddComponent<gh::RectTransform>();
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
    }

    void MakeOverlay() {
        auto* root = gh::SceneObject::Create("Canvas_Guid", gui->transform());
        Stretch(root);
        ctrl = root->AddComponent<GuidCtrl>();
        auto* overlay = gh::SceneObject::Create("Overlay", root->transform());
        Stretch(overlay);
        auto* catcher = gh::SceneObject::Create("BtnAllScreen", overlay->transform());
        Stretch(catcher);
        catcher->AddComponent<gh::Image>()->color = {0, 0, 0, 0.01f};
        ctrl->btnAllScreen = catcher->AddComponent<gh::Button>();
        auto* dialog = gh::SceneObject::Create("Dialog", overlay->transform());
        Rect(dialog, {0.5f, 0.0f}, {0, 420}, {1000, 300});
        auto* head = gh::SceneObject::Create("Head", dialog->transform());
        Rect(head, {0, 0.5f}, {120, 0}, {180, 180});
        ctrl->imgHead = head->AddComponent<gh::Image>();
        for (auto [name, field] : {std::pair{"Name", &ctrl->txtName}, std::pair{"Des", &ctrl->txtDes}}) {
            auto* t = gh::SceneObject::Create(name, dialog->transform());
            Rect(t, {0.5f, 0.5f}, {0, 0}, {600, 100});
            *field = t->AddComponent<gh::Text>();
        }
        auto* finger = gh::SceneObject::Create("Finger", overlay->transform());
        Rect(finger, {0, 0}, {0, 0}, {90, 90});
        finger->AddComponent<gh::Image>()->raycastTarget = false;
        finger->SetActive(false);
        auto* hold = gh::SceneObject::Create("HoldHint", overlay->transform());
        Rect(hold, {0.5f, 0.5f}, {0, -300}, {600, 80});
        hold->SetActive(false);
        overlay->SetActive(false);
        ctrl->overlay = overlay;
        ctrl->dialogObj = dialog;
        ctrl->fingerObj = finger;
        ctrl->fingerLongTapTxt = hold;
        ctrl->HeadSps = {"ui/guide/head0", "ui/guide/head1"};
    }

    // The camera guide with `points` jump points (5 on the first map, 4 on the second).
    void MakeGuide(int points) {
        guide = gh::SceneObject::Create("Guide")->AddComponent<GuidManagerK2>();
        for (int i = 0; i < points; ++i) {
            auto* p = gh::SceneObject::Create("Jump" + std::to_string(i));
            p->transform()->SetPosition({10.0f * static_cast<float>(i + 1), 0.0f, 5.0f});
            guide->camPosJumpList.push_back(p->transform());
        }
        for (int i = 0; i < 4; ++i) {
            auto* a = gh::SceneObject::Create("Arrow" + std::to_string(i));
            a->AddComponent<ISArrow>();
            guide->arrowPosArr.push_back(a);
        }
    }

    // A main camera looking straight down at the origin and the live camera on its bounds.
    void MakeLiveCamera() {
        domain->buildDict[1].idK = 1;
        auto* camObj = gh::SceneObject::Create("Main Camera");
        camObj->tag = gh::Camera::kMainCameraTag;
        camObj->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        auto* cam = camObj->AddComponent<gh::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 20.0f;
        cam->farClipPlane = 1000.0f;
        auto* bounds = gh::SceneObject::Create("CameraBounds");
        bounds->transform()->localScale = {1.0f, 1.0f, 1000.0f};
        bounds->AddComponent<gh::BoxCollider>();
        live = bounds->AddComponent<CameraCtrlt>();
        live->StartPos = {0.0f, 100.0f, 0.0f};
        live->sizeList = {{0.0f, 400.0f}, {0.0f, 400.0f}, {0.0f, 400.0f}, {0.0f, 400.0f}, {0.0f, 400.0f}};
        live->jumpSpeed = 1.0f;
        Step();
    }

    // A tutorial row; the step shows the text Guid1 unless changed.
    TalkData& Row(int id) {
        auto r = std::make_shared<TalkData>();
        r->id = id;
        r->localKey = LocalEnum::Guid1;
        table->TalkData.push_back(r);
        return *r;
    }
    void Text(LocalEnum key, const std::string& chinese) {
        auto r = std::make_shared<LocalizationData>();
        r->id = static_cast<int>(table->LocalizationData.size()) + 1;
        r->btnKey = key;
        r->Chinese = chinese;
        r->EngLish = chinese;
        table->LocalizationData.push_back(r);
    }
    void LoadTables() {
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();
    }
    // Starts the phase at `id` (the tables loaded first).
    void StartAt(int id) {
        LoadTables();
        all->guidContinueID = id;
        ctrl->EnableGuid();
    }
    // A tap on the tutorial, once the text has been typed.
    void Tap() {
        StepSeconds(1.6f);
        ctrl->OnClick();
    }
    // A marker on a UI element at a screen point, or on a scene object.
    FingerPointObj* UiMarker(const std::string& name, gh::Vec2 at, gh::Vec2 size = {100, 100}) {
        auto* o = gh::SceneObject::Create("Marker " + name, gui->transform());
        Rect(o, {0, 0}, at, size);
        o->AddComponent<gh::Image>();
        auto* m = o->AddComponent<FingerPointObj>();
        m->fingerName = name;
        return m;
    }
    FingerPointObj* WorldMarker(const std::string& name, gh::Vec3 at) {
        auto* o = gh::SceneObject::Create("World " + name);
        o->transform()->SetPosition(at);
        auto* m = o->AddComponent<FingerPointObj>();
        m->fingerName = name;
        return m;
    }
    gh::Vec3 FingerAt() const { return ctrl->fingerObj.Get()->transform()->position(); }
    bool Shown(const gh::Ref<gh::SceneObject>& o) const { return o.Get() && o.Get()->activeSelf(); }

    gh::FakeNativeBridge* bridge = nullptr;
    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> all;
    GameDataDomain* domain = nullptr;
    GuideBus* bus = nullptr;
    GuidCtrl* ctrl = nullptr;
    GuidManagerK2* guide = nullptr;
    CameraCtrlt* live = nullptr;
    std::shared_ptr<Table> table = std::make_shared<Table>();
};

}  // namespace ui_test
