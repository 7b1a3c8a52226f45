#pragma once
// The real game from its boot scene on the real content, played by taps: each tap is a left
// mouse press in one frame and its release in the next, at the middle of a screen element.

#include <string>

#include "engine/anim/Anim.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "src/boot/GameBoot.h"
#include "src/state/GlobalData.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/screens/Canvas_ChangeSceneUI.h"
#include "tests/boot/BootFixture.h"

namespace e2e_test {

class GameByTaps : public boot_test::BootFixture {
protected:
    GameByTaps() {
        gh::AnimSystem::Of(engine).SetAssetResolver(
            [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
        InstallHubLinks();  // as the game's start-up does: the map screen's cards reach the loader
    }
    ~GameByTaps() override { Canvas_ChangeSceneUI::loadScene = nullptr; }
    void Tap(gh::Vec2 p) {
        input.MoveMouse(p);
        input.PressMouseButton(0);
        Step();
        input.ReleaseMouseButton(0);
        Step();
    }
    // Taps the middle of the named element, found under `root`; false when it is not there or
    // not active.
    bool TapOn(gh::SceneObject& root, const std::string& path) {
        gh::Transform* t = root.transform()->Find(path);
        if (!t || !t->gameObject()->activeInHierarchy()) return false;
        const gh::Rect r = t->gameObject()->GetComponent<gh::RectTransform>()->screenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
        return true;
    }
    gh::SceneObject* Canvas(CanvasTypeK type) {
        auto it = UIManagerK::Instance().canvasObjDict.find(type);
        return it == UIManagerK::Instance().canvasObjDict.end() ? nullptr : it->second.Get();
    }

    // Every tutorial phase counts as played and the tutorial's overlay (which takes every tap
    // while a phase runs) goes away: for runs that play the screens rather than the tutorial.
    void FinishTutorial() {
        GlobalData* hub = GlobalData::Instance;
        if (!hub || !hub->saveDomain) return;
        SaveSceneDomain& all = *hub->saveMultiDomain;
        hub->saveDomain->guidDomain.isOverGuid = true;
        all.guid1Over = all.guidBallonOver = all.guidSpeedOver = all.guid2Over = all.guid3Over =
            all.guid4Over = true;
        hub->canGuid = false;
        hub->EnableNormalBornPos();
        if (GuidCtrl* guide = GuidCtrl::Existing()) guide->DisableGuid();
    }

    gh::InputSystem& input = gh::InputSystem::Of(engine);
};

}  // namespace e2e_test
