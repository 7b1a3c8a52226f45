/*
 * Opens and closes screens, creating each canvas from its template on demand and reusing it later.
 * Awake must run first, as it fills the name table and finds the parents and camera that the other
 * methods use. Show passes the gate, hides whatever is queued, obtains the canvas, refreshes its
 * component and then starts its animation; Hide runs the animation back or deactivates the canvas.
 * The queue says which screen is open, while shown_ says which screens have been animated in, and
 * the home screen is only in the latter.
 */
#include "src/ui/UIManagerK.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/EnumInfo.h"
#include "src/framework/OxResource.h"
#include "src/state/GlobalData.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/anim/AnimationManagerK.h"
#include "src/ui/anim/CanvasAnimationManager.h"
#include "src/ui/screens/Canvas_TopUI.h"

namespace {

std::string NameOf(CanvasTypeK type) {
    return gh::EnumInfo<CanvasTypeK>::ToString(type);
}

}  // namespace

void UIManagerK::Awake() {
    canvasNameDict.clear();
    for (CanvasTypeK type : canvas_table::AllScreens())
        canvasNameDict[type] = std::string(canvas_table::CanvasName(type));
    canvasObjDict.clear();

    gh::SceneObject* gui = gh::SceneObject::Find("GUI");
    gh::SceneObject* normal = gh::SceneObject::Find("normal");
    gh::SceneObject* popup = gh::SceneObject::Find("popup");
    // A missing parent is only reported; its reference stays null and is passed on as such when a
    // canvas is created.
    if (!gui || !normal || !popup) gh::Log::Warning("没有找见UI的父物体");
    UIParent = gui ? gui->transform() : nullptr;
    normalParent = normal ? normal->transform() : nullptr;
    popupParent = popup ? popup->transform() : nullptr;

    gh::SceneObject* camera = gh::SceneObject::Find("UICamera");
    uicam = camera ? camera->GetComponent<gh::Camera>() : nullptr;
    if (!uicam) gh::Log::Warning("没有找见uicamera");
    canvasQueue.clear();
}

void UIManagerK::Start() {
    ShowBaseScreen();
    SetGuidHideCanvas();
}

void UIManagerK::ShowBaseScreen() {
    // The home screen lies under all others: shown without the queue, the gate left alone.
    gh::SceneObject* home = GetShowCanvas(CanvasTypeK::SHOUYE);
    if (!home) return;
    // Entered by hand because Show is bypassed; without it a later Hide of the home screen would
    // skip its animation.
    shown_.insert(CanvasTypeK::SHOUYE);
    if (auto* screen = home->GetComponent<EnableDisableK>()) screen->EnableK();
    if (auto* anim = home->GetComponent<CanvasAnimationManager>()) {
        anim->Show();
        anim->ShowK();
    }
}

bool UIManagerK::IsQueued(CanvasTypeK type) const {
    return std::find(canvasQueue.begin(), canvasQueue.end(), type) != canvasQueue.end();
}

bool UIManagerK::Show(CanvasTypeK type1) {
    if (!canShowPanel) {
        gh::Log::Info("UIManagerK: " + NameOf(type1) + " is not shown, another screen is opening");
        return false;
    }
    canShowPanel = false;
    // Logged before the canvas is obtained, so a request that fails below for lack of a canvas is
    // in the log too.
    shownLog.push_back(type1);
    gh::Log::Info("UIManagerK: show " + NameOf(type1));
    // A screen that is already queued skips this block, so showing it again does not hide it
    // first.
    if (!IsQueued(type1)) {
        std::deque<CanvasTypeK> open = canvasQueue;
        // Passing false leaves the queue to be cleared in one go after the loop.
        for (CanvasTypeK id : open) Hide(id, false, 0.4f);
        canvasQueue.clear();
        canvasQueue.push_back(type1);
    }

    // Both states must be read before GetShowCanvas, which activates the canvas and would make
    // wasActive true for any existing one.
    gh::SceneObject* existing = nullptr;
    if (auto it = canvasObjDict.find(type1); it != canvasObjDict.end()) existing = it->second.Get();
    const bool wasActive = existing && existing->activeSelf();
    const bool wasShown = IsShown(type1);

    gh::SceneObject* canvas = GetShowCanvas(type1);
    cam1 = canvas;
    if (!canvas) {
        // Nothing to show: the gate opens again and nothing stays queued.
        std::erase(canvasQueue, type1);
        canShowPanel = true;
        return false;
    }

    if (type1 == CanvasTypeK::DATAGET && dataGetInit) dataGetInit();
    if (auto* screen = canvas->GetComponent<EnableDisableK>()) screen->EnableK();

    auto* anim = canvas->GetComponent<CanvasAnimationManager>();
    // Both tests are needed: Hide removes the id from shown_ as the closing animation starts, so a
    // screen reopened during it may still be active but must be animated in again.
    if (wasShown && wasActive) return true;  // shown already: refreshed only
    shown_.insert(type1);
    if (anim) {
        AnimationManagerK::Instance().KeepShown(*anim);
        // Tweens toggle only from hidden to shown, so a screen's shows and hides alternate.
        if (!wasShown) anim->Show();
        anim->ShowK();
    }
    return true;
}

// Reopens the gate first, so this happens even when the canvas does not exist. The top bar call at
// the end likewise runs on every Hide.
void UIManagerK::Hide(CanvasTypeK type1, bool canRemove, float /*waitTime*/) {
    canShowPanel = true;
    if (canRemove && IsQueued(type1)) canvasQueue.pop_front();

    gh::SceneObject* canvas = HideCanvas(type1);
    cam1 = canvas;
    // erase returns 0 for a screen that is not shown, so a repeated Hide does not toggle the
    // tweens a second time.
    if (canvas && shown_.erase(type1) != 0) {
        AnimationManagerK& animations = AnimationManagerK::Instance();
        animations.needHideObj = canvas;
        if (auto* anim = canvas->GetComponent<CanvasAnimationManager>()) {
            // The same call as on opening: the tweens toggle, so this one plays them back towards
            // hidden.
            anim->Show();
            if (anim->runningTweens() > 0) animations.HideWhenDone(*anim);
            anim->HideK();
        } else {
            canvas->SetActive(false);
        }
    }
    if (Canvas_TopUI* bar = Canvas_TopUI::InstanceK) bar->ShowWithBg(true);
}

// Closes queued screens only, so the home screen stays.
void UIManagerK::CloseAllPanel() {
    std::deque<CanvasTypeK> open = canvasQueue;
    for (CanvasTypeK id : open) Hide(id, false, 0.4f);
    canvasQueue.clear();
}

void UIManagerK::SetGuidHideCanvas() {
    gh::SceneObject* obj = guidHideObj.Get();
    if (!obj) return;
    GlobalData* hub = GlobalData::Instance;
    // A missing hub or save counts as a tutorial not yet over, which keeps the object hidden.
    // Nothing in this class polls the flag, so the method has to be called again when it changes.
    const bool over = hub && hub->saveDomain && hub->saveDomain->guidDomain.isOverGuid;
    obj->SetActive(over);
}

gh::SceneObject* UIManagerK::GetShowCanvas(CanvasTypeK type) {
    auto name = canvasNameDict.find(type);
    if (name == canvasNameDict.end() || name->second.empty()) {
        gh::Log::Error("没有这个类型的画布:  " + NameOf(type));
        return nullptr;
    }
    if (auto it = canvasObjDict.find(type); it != canvasObjDict.end()) {
        // An entry whose object is gone falls through, and a fresh canvas replaces it below.
        if (gh::SceneObject* made = it->second.Get()) {
            made->SetActive(true);
            return made;
        }
    }
    const std::string path = std::string(canvas_table::kCanvasFolder) + name->second;
    gh::SceneObject* templ = Oxbow::OxResource::Instance().LoadRes<gh::SceneObject>(path);
    if (!templ) {
        gh::Log::Error("你没有这个类型的画布预制体:  " + NameOf(type));
        return nullptr;
    }
    gh::Transform* parent = canvas_table::UnderPopup(type) ? popupParent.Get() : normalParent.Get();
    gh::SceneObject* canvas = gh::Object::Instantiate(*templ, parent);
    if (!canvas) return nullptr;
    canvas->SetActive(true);
    // Stored only after creation succeeded, so a failed attempt is tried again at the next show.
    canvasObjDict[type] = canvas;
    return canvas;
}

// Only looks the canvas up and warns if there is none; Hide does the actual deactivation or
// animation.
gh::SceneObject* UIManagerK::HideCanvas(CanvasTypeK type) {
    auto it = canvasObjDict.find(type);
    gh::SceneObject* canvas = it == canvasObjDict.end() ? nullptr : it->second.Get();
    if (!canvas) gh::Log::Warning("隐藏界面出错 ui字典里面没有这个ui 类型：" + NameOf(type));
    return canvas;
}

// The canvas maps, queue and shown_ are not registered; they are built up at run time.
void UIManagerK::Describe(gh::TypeBuilder<UIManagerK>& t) {
    t.Field("space4", &UIManagerK::space4)
        .Field("space2", &UIManagerK::space2)
        .Field("red", &UIManagerK::red)
        .Field("purple", &UIManagerK::purple)
        .Field("gray", &UIManagerK::gray)
        .Field("white", &UIManagerK::white)
        .Field("guidHideObj", &UIManagerK::guidHideObj)
        .Field("canShowPanel", &UIManagerK::canShowPanel)
        .Method("CloseAllPanel", &UIManagerK::CloseAllPanel)
        .Method("SetGuidHideCanvas", &UIManagerK::SetGuidHideCanvas);
}
