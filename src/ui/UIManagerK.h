#pragma once
// UIManagerK: the one way any part of the game opens or closes a screen. A screen is a canvas
// template "ui/canvas/" + its name (CanvasTable.h), created on its first show under the
// scene's "normal" or "popup" object and kept, active or not, for the life of the scene.
// One screen opens at a time: every accepted Show closes the gate `canShowPanel`; every Hide
// and every panel animation that starts to hide or ends reopens it. `canvasQueue` holds the
// open screen (at most one id); showing another screen while one is queued hides that one
// with its animation. After a show the screen's own component (EnableDisableK on the canvas
// root) refreshes through EnableK; the canvas's CanvasAnimationManager plays its tweens and
// panels. The manager also holds the colours and letter spacings every screen shares, the UI
// camera, and an object shown only once the first map's tutorial is over.
//
//     UIManagerK::Instance().Show(CanvasTypeK::TASK);          // false when refused (logged)
//     UIManagerK::Instance().Hide(CanvasTypeK::TASK, true, 0.4f);

#include "engine/reflect/TypeInfo.h"
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "src/framework/OxSingletonMono.h"
#include "src/ui/CanvasTable.h"

class UIManagerK : public Oxbow::OxSingletonMono<UIManagerK> {
public:
    static constexpr std::string_view FullTypeName = "UIManagerK";

    float space4 = 0.0f;  // letter spacing of texts of three or more characters
    float space2 = 0.0f;  // of shorter texts
    gh::Color red{1.0f, 0.32f, 0.25f, 1.0f};      // a coin price that can be paid, a video ready
    gh::Color purple{0.58f, 0.35f, 0.9f, 1.0f};   // a diamond price that can be paid
    gh::Color gray{0.6f, 0.6f, 0.6f, 1.0f};       // disabled
    gh::Color white = gh::Color::white();
    gh::Ref<gh::SceneObject> guidHideObj;  // active only once the first map's tutorial is over

    std::map<CanvasTypeK, std::string> canvasNameDict;
    std::map<CanvasTypeK, gh::Ref<gh::SceneObject>> canvasObjDict;  // created canvases
    gh::Ref<gh::Transform> UIParent, normalParent, popupParent;
    gh::Ref<gh::Camera> uicam;
    gh::Ref<gh::SceneObject> cam1;      // the canvas last shown or hidden
    std::deque<CanvasTypeK> canvasQueue;  // the open screen: none or one id
    bool canShowPanel = true;             // the show gate
    std::vector<CanvasTypeK> shownLog;    // every show accepted in this scene, in order

    // Called between a show of the statistics screen and its EnableK (the statistics screen
    // sets it while it exists).
    static inline std::function<void()> dataGetInit;

    void Awake() override;
    void Start() override;

    // Opens a screen; false when the request was dropped (gate closed, or no canvas), which
    // is logged. A screen already shown is only refreshed.
    bool Show(CanvasTypeK type1);
    // Closes a screen; with canRemove its id leaves the queue. waitTime is not read.
    void Hide(CanvasTypeK type1, bool canRemove, float waitTime);
    void CloseAllPanel();
    void SetGuidHideCanvas();
    // The home screen, made on the first frame: shown, but neither queued nor closing the gate,
    // so an empty queue still means no screen is open.
    void ShowBaseScreen();

    // The canvas for a show: created on first use, made active; nullptr (logged) when the id
    // has no canvas name or its template is missing.
    gh::SceneObject* GetShowCanvas(CanvasTypeK type);
    // The created canvas of an id (logged when there is none).
    gh::SceneObject* HideCanvas(CanvasTypeK type);

    // The id is queued.
    bool IsQueued(CanvasTypeK type) const;
    // The screen was shown and not hidden since.
    bool IsShown(CanvasTypeK type) const { return shown_.count(type) != 0; }

    static void Describe(gh::TypeBuilder<UIManagerK>& t);

private:
    std::set<CanvasTypeK> shown_;
};
