#include "src/ui/GuidCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/Camera.h"
#include "src/camera/CameraCtrlt.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxLocalization.h"
#include "src/data/OxTable.h"
#include "src/factory/rooms/ISArrow.h"
#include "src/framework/OxMessageT.h"
#include "src/services/NativeBridgeManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/GuidManagerK2.h"
#include "src/ui/QorvExtension.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/guide/FingerPointObj.h"
#include "src/ui/screens/Canvas_UpgradeUI.h"
#include "src/ui/screens/Canvas_buildUI.h"
#include "src/ui/screens/PelinData.h"

namespace {

constexpr std::string_view kCloseMark = "返回";
constexpr float kShowRetrySeconds = 0.5f;

GlobalData* Hub() {
    GlobalData* hub = GlobalData::Instance;
    return hub && hub->saveMultiDomain ? hub : nullptr;
}

std::string StepText(std::int32_t map, std::int32_t id) {
    return "map " + std::to_string(map) + ", step " + std::to_string(id);
}

const ConfigManager& Config() {
    return ConfigManager::Instance();
}

bool NoDialog(std::int32_t id) {
    const auto& list = Config().guidnOShowDialogIDList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool ArrowShowing() {
    for (ISArrow* arrow : gh::Object::FindObjectsOfType<ISArrow>())
        if (arrow->gameObject()->activeInHierarchy()) return true;
    return false;
}

void Send(const std::string& key, std::string_view text) {
    Oxbow::OxMessageT::Instance().SendMessage(key, text);
}

std::string MessageName(TypeOfMessage m) {
    return std::string(gh::EnumInfo<TypeOfMessage>::Name(m));
}

}  // namespace

std::int32_t GuidCtrl::MapNumber() {
    GlobalData* hub = Hub();
    return hub ? hub->saveMultiDomain->sceneNum : 1;
}

void GuidCtrl::Start() {
    if (gh::Button* b = btnAllScreen.Get()) tapListener_ = b->onClick.AddListener(this, [this] { OnClick(); });
}

void GuidCtrl::OnDestroy() {
    if (gh::Button* b = btnAllScreen.Get(); b && tapListener_) b->onClick.RemoveListener(tapListener_);
    tapListener_ = 0;
    typing_.Kill();
}

// ---- phases ----

void GuidCtrl::EnableGuid() {
    ++enableCount;
    GlobalData* hub = Hub();
    if (!hub) {
        gh::Log::Warning("GuidCtrl: no game state in the scene; the tutorial does not start");
        return;
    }
    isGuiding = true;
    if (gh::SceneObject* o = overlay.Get()) o->SetActive(true);
    SetFinger(false);
    if (gh::SceneObject* d = dialogObj.Get()) d->SetActive(true);
    SaveSceneDomain& all = *hub->saveMultiDomain;
    guidID = all.guidContinueID;
    if (all.guid1Over) all.guidContinueID -= 1;
    phaseStart_ = guidID;
    canShowUI = true;
    canShowArrow = true;
    gh::Log::Info("GuidCtrl: tutorial from step " + std::to_string(guidID));
    SetGuidById(guidID);
}

void GuidCtrl::DisableGuid() {
    if (isGuiding) gh::Log::Info("GuidCtrl: tutorial off");
    isGuiding = false;
    StopTyping();
    SetFinger(false);
    if (gh::SceneObject* d = dialogObj.Get()) d->SetActive(false);
    if (gh::SceneObject* o = overlay.Get()) o->SetActive(false);
}

// The flag of the phase that just reached its last step. Each phase is known by the step it
// started at; a start outside the known ones takes the first flag still clear.
void GuidCtrl::PhaseOver() {
    GlobalData* hub = Hub();
    if (!hub || !hub->saveDomain) {
        DisableGuid();
        return;
    }
    SaveSceneDomain& all = *hub->saveMultiDomain;
    GuidDomain& guid = hub->saveDomain->guidDomain;
    if (guid.isOverGuid) {
        bool* flag = nullptr;
        // The second map has one phase.
        switch (MapNumber() == 2 ? 40 : phaseStart_) {
            case ConfigManager::guidBalloonStartID: flag = &all.guidBallonOver; break;
            case ConfigManager::guidEnterSpeedStartID: flag = &all.guidSpeedOver; break;
            case 28: flag = &all.guid2Over; break;
            case 35: flag = &all.guid3Over; break;
            case 40: flag = &all.guid4Over; break;
            default:
                for (bool* f : {&all.guidBallonOver, &all.guidSpeedOver, &all.guid2Over, &all.guid3Over, &all.guid4Over})
                    if (!*f) {
                        flag = f;
                        break;
                    }
                break;
        }
        if (flag) *flag = true;
        EndPhase();
        return;
    }
    guid.isOverGuid = true;
    all.guid1Over = true;
    if (!all.guidBallonOver) {
        all.guidContinueID = ConfigManager::guidBalloonStartID;
        EnableGuid();
    } else {
        EndPhase();
    }
}

void GuidCtrl::EndPhase() {
    if (GlobalData* hub = Hub()) {
        if (hub->saveDomain) hub->saveDomain->guidDomain.guidID = guidID;
        hub->saveMultiDomain->guidContinueID = guidID;
    }
    if (UIManagerK* screens = UIManagerK::Existing()) screens->SetGuidHideCanvas();
    gh::Log::Info("GuidCtrl: phase from step " + std::to_string(phaseStart_) + " over at step " +
                  std::to_string(guidID));
    DisableGuid();
}

// ---- steps ----

void GuidCtrl::Enter(std::int32_t id) {
    isJumping = false;
    SetGuidById(id);
}

void GuidCtrl::GoNextGuid() {
    Enter(guidID + 1);
}

void GuidCtrl::SetGuidById(std::int32_t id) {
    guidID = id;
    enteredSteps.push_back(id);
    gh::Log::Info("GuidCtrl: step " + std::to_string(id));
    JudgeForPelin(id, false);
    GlobalData* hub = Hub();
    GameDataDomain* domain = hub ? hub->saveDomain.get() : nullptr;
    if (domain) {
        if (id == ConfigManager::guidMachineNeedUPLevelID && !domain->isStartMachineGuidDone) {
            domain->isStartMachineGuid = true;
            domain->canSpeedUpMax = false;
            Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
            bus.SendMessage(TypeOfMessage::UpdateNPCSpeed, "");
            Send(MessageName(TypeOfMessage::UpdateProgressTime) + "301", "");
            Send(MessageName(TypeOfMessage::UpdateProgressTime) + "1", "");
            hub->EnableNormalBornPos();
        } else if (id == ConfigManager::guidBalloonID) {
            domain->isStartBalloonGuid = true;
        } else if (id == ConfigManager::guidEnterSpeedID) {
            domain->isStartEnterSpeedGuid = true;
            if (gh::SceneObject* hint = fingerLongTapTxt.Get()) hint->SetActive(true);
        }
    }
    _timer = 0.0f;
    // Each step looks for its own target; the last step's one is not kept.
    fingerTarget = nullptr;
    fingerTarget2 = nullptr;
    isFingerArrive = false;
    missingLogged_ = -1;
    missingFor_ = 0.0f;
    screenLogged_ = -1;
    showRetry_ = 0.0f;

    std::shared_ptr<TalkData> row;
    if (const Table* table = OxTable::Instance().GameTable.get()) row = FindRow(table->TalkDataByid, id);
    if (!row) {
        // A phase never waits on a step the table does not have: it ends as its last row would.
        curGuidData = nullptr;
        gh::Log::Warning("GuidCtrl: no tutorial step (" + StepText(MapNumber(), id) + "); the phase ends here");
        if (MapNumber() == 1 && hub) hub->EnableNormalBornPos();
        PhaseOver();
        return;
    }
    auto shown = std::make_shared<TalkData>(*row);
    Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    shown->nameTalker = texts.GetRightGuidTalkerName();
    shown->wordsDes = texts.GetRightLanguage(shown->localKey);
    curGuidData = std::move(shown);
    ShowDialog();
    CtrlCameraMove();
}

void GuidCtrl::ShowDialog() {
    StopTyping();
    gh::SceneObject* dialog = dialogObj.Get();
    if (NoDialog(guidID)) {
        if (dialog) dialog->SetActive(false);
        return;
    }
    if (dialog) dialog->SetActive(true);
    if (gh::Image* head = imgHead.Get()) {
        const std::int32_t pic = curGuidData->headPicID;
        const bool inRange = pic >= 0 && static_cast<std::size_t>(pic) < HeadSps.size();
        head->sprite = inRange ? HeadSps[static_cast<std::size_t>(pic)] : std::string();
    }
    QorvExtension::SetTextWithSpacing(txtName.Get(), curGuidData->nameTalker);
    nowShowText = curGuidData->wordsDes;
    gh::Text* label = txtDes.Get();
    if (!label) {
        isShowingTextAnim = false;
        return;
    }
    label->SetText("");
    isShowingTextAnim = true;
    gh::Ref<gh::Text> target = label;
    typing_ = gh::Tween::TypeText([target](const std::string& s) {
                  if (gh::Text* t = target.Get()) t->SetText(s);
              },
                                  nowShowText, kTypingSeconds)
                  .SetEase(gh::Ease::Linear)
                  .SetTarget(label->gameObject())
                  .OnComplete([this] { isShowingTextAnim = false; });
}

void GuidCtrl::StopTyping() {
    if (typing_.IsActive()) typing_.Kill();
    isShowingTextAnim = false;
}

void GuidCtrl::HideDiaLog() {
    if (gh::SceneObject* d = dialogObj.Get()) d->SetActive(false);
}

void GuidCtrl::SetFinger(bool shown) {
    if (gh::SceneObject* f = fingerObj.Get()) f->SetActive(shown);
}

void GuidCtrl::Update() {
    if (!isGuiding || !curGuidData) return;
    const float dt = gh::Time::deltaTime();
    const std::int32_t stepAtStart = guidID;
    if (curGuidData->isAutoSkip) {
        _timer += dt;
        if (_timer > static_cast<float>(curGuidData->autoSkipTime)) {
            _timer = 0.0f;
            Enter(guidID + 1);
            if (!isGuiding || !curGuidData) return;
        }
    }
    gh::SceneObject* finger = fingerObj.Get();
    if (curGuidData->isShowFinger && finger && !finger->activeSelf()) SetFinger(true);
    if (!curGuidData->showUICanvas.empty() && canShowUI) TryShowScreen();
    // A step whose target has not been found yet keeps looking for it.
    if (finger && finger->activeSelf() && (!isFingerArrive || (!fingerTarget && !fingerTarget2))) MoveFinger(dt);
    if (curGuidData->isShowFinger) WatchTarget(dt);
    if (canShowArrow && curGuidData->isShowArrow) {
        canShowArrow = false;
        if (auto pos = gh::EnumInfo<ArrowPosEnum>::Parse(curGuidData->arrowPos))
            GuidManagerK2::Instance().ShowArrow(*pos);
        else
            gh::Log::Warning("GuidCtrl: no arrow named \"" + curGuidData->arrowPos + "\" (" +
                             StepText(MapNumber(), guidID) + ")");
    }
    GlobalData* hub = Hub();
    if (hub && hub->saveDomain && hub->saveDomain->isStartEnterSpeedGuid && gh::Input::GetMouseButtonDown(0) &&
        guidID == stepAtStart)
        OnClick();
}

// A screen the gate refuses is asked for again: the screen holding the queue is closed first
// (the overlay covers its close button). A screen that cannot be made is logged once per step.
void GuidCtrl::TryShowScreen() {
    if (showRetry_ > 0.0f) {
        showRetry_ -= gh::Time::deltaTime();
        return;
    }
    const auto type = gh::EnumInfo<CanvasTypeK>::Parse(curGuidData->showUICanvas);
    if (!type) {
        canShowUI = false;
        gh::Log::Warning("GuidCtrl: no screen named \"" + curGuidData->showUICanvas + "\" (" +
                         StepText(MapNumber(), guidID) + ")");
        return;
    }
    UIManagerK& screens = UIManagerK::Instance();
    if (screens.Show(*type)) {
        canShowUI = false;
        return;
    }
    showRetry_ = kShowRetrySeconds;
    for (CanvasTypeK open : std::deque<CanvasTypeK>(screens.canvasQueue))
        if (open != *type) screens.Hide(open, true, 0.4f);
    if (screenLogged_ != guidID) {
        screenLogged_ = guidID;
        gh::Log::Warning("GuidCtrl: the screen " + curGuidData->showUICanvas + " did not open (" +
                         StepText(MapNumber(), guidID) + "); asking again");
    }
}

FingerPointObj* GuidCtrl::FindMarker(std::string_view fingerPointName) {
    const std::string wanted = FingerPointObj::Trimmed(fingerPointName);
    FingerPointObj* first = nullptr;
    for (FingerPointObj* marker : gh::Object::FindObjectsOfType<FingerPointObj>()) {
        if (!marker->IsSame(wanted)) continue;
        if (marker->fingerName == wanted) return marker;
        if (!first) first = marker;
    }
    return first;
}

// A screen makes its rows in its first frames: a target still missing a second into its step is
// one the step will not find, and is logged once.
void GuidCtrl::WatchTarget(float deltaTime) {
    if (missingLogged_ == guidID) return;
    if (FindMarker(curGuidData->fingerPointName)) {
        missingFor_ = 0.0f;
        return;
    }
    missingFor_ += deltaTime;
    if (missingFor_ <= kMissingTargetSeconds) return;
    missingLogged_ = guidID;
    gh::Log::Warning("GuidCtrl: no finger target named \"" + curGuidData->fingerPointName + "\" (" +
                     StepText(MapNumber(), guidID) + ")");
}

void GuidCtrl::MoveFinger(float deltaTime) {
    gh::SceneObject* finger = fingerObj.Get();
    if (!finger) return;
    if (FingerPointObj* marker = FindMarker(curGuidData->fingerPointName)) {
        if (auto* rect = marker->GetComponent<gh::RectTransform>()) {
            fingerTarget = rect;
            fingerTarget2 = nullptr;
        } else {
            fingerTarget = nullptr;
            fingerTarget2 = marker->transform();
        }
    }
    gh::Transform* f = finger->transform();
    if (gh::RectTransform* target = fingerTarget.Get()) {
        const gh::Vec2 c = target->screenRect().center();
        const gh::Vec3 to{c.x, c.y, f->position().z};
        const gh::Vec3 from = f->position();
        const gh::Vec3 d = to - from;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        GlobalData* hub = Hub();
        const float reach = hub ? hub->disFinger : 5.0f;
        const float speed = hub ? hub->fingerMoveSpeed : 4.0f;
        if (distance < reach) {
            f->SetPosition(to);
            isFingerArrive = true;
        } else {
            isFingerArrive = false;
            const float t = std::clamp(deltaTime * speed, 0.0f, 1.0f);
            f->SetPosition(from + d * t);
        }
        return;
    }
    isFingerArrive = true;
    if (gh::Transform* world = fingerTarget2.Get())
        if (gh::Camera* cam = gh::Camera::main()) {
            const gh::Vec3 s = cam->WorldToScreenPoint(world->position());
            f->SetPosition({s.x, s.y, f->position().z});
        }
}

void GuidCtrl::OnClick() {
    if (!curGuidData || isJumping) return;
    if (isShowingTextAnim) {
        StopTyping();
        if (gh::Text* t = txtDes.Get()) t->SetText(nowShowText);
        return;
    }
    if (curGuidData->isHideDialog) HideDiaLog();
    if (guidID <= 4) return;
    if (curGuidData->isOver) {
        PhaseOver();
        return;
    }
    if (ArrowShowing()) {
        Enter(guidID + 1);
        canShowArrow = true;
        GuidManagerK2::Instance().HideAllArrow();
        return;
    }
    if (isFingerArrive) {
        isFingerArrive = false;
        const bool isClose = curGuidData->fingerPointName.find(kCloseMark) != std::string::npos;
        if (!isClose) {
            ButtonAction();
            if (!GuidesDone()) return;
            Enter(guidID + 1);
            SetFinger(false);
            if (const Table* table = OxTable::Instance().GameTable.get())
                if (auto after = FindRow(table->TalkDataByid, guidID + 1);
                    after && after->fingerPointName.find(kCloseMark) != std::string::npos)
                    if (gh::SceneObject* f = fingerObj.Get()) f->transform()->localScale = {-1.0f, 1.0f, 1.0f};
            return;
        }
        if (auto type = gh::EnumInfo<CanvasTypeK>::Parse(curGuidData->showUICanvas))
            UIManagerK::Instance().Hide(*type, true, 0.4f);
        SetFinger(false);
        if (gh::SceneObject* f = fingerObj.Get()) f->transform()->localScale = {1.0f, 1.0f, 1.0f};
        canShowUI = true;
        Enter(guidID + 1);
        return;
    }
    if (curGuidData->isShowFinger || curGuidData->isShowArrow) return;
    Enter(guidID + 1);
}

// The button the finger shows, pressed for the player.
void GuidCtrl::ButtonAction() {
    const ConfigManager& c = Config();
    const auto pressOn = [this](CanvasTypeK type, std::string_view method) {
        UIManagerK& screens = UIManagerK::Instance();
        gh::SceneObject* canvas = nullptr;
        if (auto it = screens.canvasObjDict.find(type); it != screens.canvasObjDict.end()) canvas = it->second.Get();
        const int answered =
            canvas ? gh::TypeRegistry::Of(gh::Engine::Current()).SendMessage(*canvas, method) : 0;
        if (answered == 0)
            gh::Log::Warning("GuidCtrl: nothing on the screen " +
                             std::string(gh::EnumInfo<CanvasTypeK>::Name(type)) + " answers " + std::string(method) +
                             " (" + StepText(MapNumber(), guidID) + ")");
    };
    if (guidID == c.upgradeMachineID) {
        if (Canvas_UpgradeUI* upgrade = Canvas_UpgradeUI::Instance)
            upgrade->Btn_Upgrade_Click();
        else
            gh::Log::Warning("GuidCtrl: the station screen is not open (" + StepText(MapNumber(), guidID) + ")");
    } else if (guidID == c.upgradeCarParkID) {
        pressOn(CanvasTypeK::PARK, "Btn_TCW_Click");
    } else if (guidID == c.upgradeEnterID) {
        pressOn(CanvasTypeK::RUKOU, "UpgradeForGuid");
    } else if (guidID == c.buyMachineID) {
        if (Canvas_buildUI* build = Canvas_buildUI::Existing())
            build->GuidBuyMachine();
        else
            gh::Log::Warning("GuidCtrl: the build screen is not open (" + StepText(MapNumber(), guidID) + ")");
    } else if (guidID == c.clickBalloonID) {
        if (canStartBalloon) StartRoutine(BalloonTap());
    } else if (guidID == c.pressEnterSpeedID) {
        if (canStartEnterSpeed) StartRoutine(EnterSpeedUp());
    }
}

// The station-level, balloon and entrance-speed guides, in this order; each one not done
// keeps the step.
bool GuidCtrl::GuidesDone() {
    GlobalData* hub = Hub();
    GameDataDomain* domain = hub ? hub->saveDomain.get() : nullptr;
    if (!domain) return true;
    if (domain->isStartMachineGuid) {
        auto it = domain->upgradeDict.find(1);
        if (it == domain->upgradeDict.end() || it->second.lvPart < ConfigManager::guidMachineNeedUPLevel) return false;
        domain->isStartMachineGuid = false;
        domain->isStartMachineGuidDone = true;
    }
    if (domain->isStartBalloonGuid) {
        if (domain->balloonClickNum < ConfigManager::guidBalloonClickNum) return false;
        domain->isStartBalloonGuid = false;
    }
    return !domain->isStartEnterSpeedGuid;
}

gh::Routine GuidCtrl::BalloonTap() {
    canStartBalloon = false;
    Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::ClickBalloon, "");
    if (GlobalData* hub = Hub(); hub && hub->saveDomain) hub->saveDomain->balloonClickNum += 1;
    co_await gh::Wait::Seconds(ConfigManager::BalloonBornInterval);
    canStartBalloon = true;
}

gh::Routine GuidCtrl::EnterSpeedUp() {
    canStartEnterSpeed = false;
    const std::string key = MessageName(TypeOfMessage::LvelUpProgressTimeByTap) + "30";
    for (int n = 1; n <= 5; ++n) Send(key + std::to_string(n), "TapDown");
    co_await gh::Wait::Seconds(ConfigManager::guidEnterSpeedTime);
    if (GlobalData* hub = Hub(); hub && hub->saveDomain) hub->saveDomain->isStartEnterSpeedGuid = false;
    if (gh::SceneObject* hint = fingerLongTapTxt.Get()) hint->SetActive(false);
    for (int n = 1; n <= 5; ++n) Send(key + std::to_string(n), "TapUp");
    Enter(guidID + 1);
}

// ---- the agents' events and the camera ----

void GuidCtrl::SetGuidStepDes(GuidStepDesEnum stepDes, gh::Transform*) {
    GlobalData* hub = Hub();
    if (hub && hub->saveDomain && hub->saveDomain->guidDomain.isOverGuid) return;
    // Only a running phase takes them: a stopped tutorial is not brought back by the agents.
    if (!isGuiding || guidID > 10 || !curGuidData) return;
    stepEvents.push_back(stepDes);
    GuidManagerK2& guide = GuidManagerK2::Instance();
    switch (stepDes) {
        case GuidStepDesEnum::CarPark:
            guide.followWorker = true;
            guide.followCar = false;
            Enter(guidID + 1);
            break;
        case GuidStepDesEnum::Machine:
            if (!guide.isNotArriveMachine) break;
            guide.isNotArriveMachine = false;
            Enter(guidID + 1);
            break;
        case GuidStepDesEnum::CarParkFollow:
            guide.followCar = true;
            guide.followWorker = false;
            break;
        case GuidStepDesEnum::Enter:
        case GuidStepDesEnum::GYS: Enter(guidID + 1); break;
    }
}

void GuidCtrl::CtrlCameraMove() {
    const ConfigManager& c = Config();
    GuidManagerK2& guide = GuidManagerK2::Instance();
    CameraCtrlt* cam = CameraCtrlt::Instance;
    if (guidID == c.guidFolowSaleCarId) {
        guide.followWorker = false;
        guide.followCar = false;
        if (cam) cam->OnCameraEndFollow();
    } else if (guidID == c.guidJumpToMachine) {
        if (cam) cam->OnCameraEndFollow();
        guide.SetDirMovePos(CamPosJumpDirEnum::Machine, nullptr);
    } else if (guidID == c.guidJumpToCarPark) {
        guide.SetDirMovePos(CamPosJumpDirEnum::PARKLOT, nullptr);
    } else if (guidID == c.guidJumpToEnter) {
        guide.SetDirMovePos(CamPosJumpDirEnum::ANJIANJI, nullptr);
    } else if (guidID == c.guidJumpToBalloon || guidID == c.guidJumpToEnterSpeed) {
        // The first phase's worker may still be in the factory: followed on, it would pull the
        // camera away from this jump and the finger shown after it off the screen.
        guide.followWorker = false;
        guide.followCar = false;
        if (cam) cam->OnCameraEndFollow();
        isJumping = true;
        const std::int32_t step = guidID;
        gh::Ref<GuidCtrl> self = this;
        guide.SetDirMovePos(guidID == c.guidJumpToBalloon ? CamPosJumpDirEnum::Balloon : CamPosJumpDirEnum::ANJIANJI,
                            [self, step] {
                                // Only the jump of the step still shown moves it on.
                                if (GuidCtrl* me = self.Get(); me && me->isGuiding && me->guidID == step)
                                    me->GoNextGuid();
                            });
    }
}

// ---- partner events ----

void GuidCtrl::JudgeForPelin(int id, bool isBuild) {
    switch (id) {
        case 1: NativeBridgeManager::SendGuidEvent(PelinData::guid1); break;
        case 12: NativeBridgeManager::SendGuidEvent(PelinData::guid2); break;
        case 18: NativeBridgeManager::SendGuidEvent(PelinData::guid3); break;
        case 24: NativeBridgeManager::SendGuidEvent(PelinData::guid4); break;
        case 40: NativeBridgeManager::SendGuidEvent(PelinData::guid12); break;
        case 103: NativeBridgeManager::SendGuidEvent(PelinData::guid5); break;
        case 203: NativeBridgeManager::SendGuidEvent(PelinData::guid6); break;
        default: break;
    }
    if (!isBuild) return;
    const GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveMultiDomain && hub->saveMultiDomain->sceneNum == 2) return;
    switch (id) {
        case 2: NativeBridgeManager::SendGuidEvent(PelinData::guid7); break;
        case 3: NativeBridgeManager::SendGuidEvent(PelinData::guid8); break;
        case 4: NativeBridgeManager::SendGuidEvent(PelinData::guid9); break;
        case 5: NativeBridgeManager::SendGuidEvent(PelinData::guid10); break;
        case 6: NativeBridgeManager::SendGuidEvent(PelinData::guid11); break;
        default: break;
    }
}

void GuidCtrl::Describe(gh::TypeBuilder<GuidCtrl>& t) {
    t.Field("overlay", &GuidCtrl::overlay)
        .Field("fingerObj", &GuidCtrl::fingerObj)
        .Field("fingerLongTapTxt", &GuidCtrl::fingerLongTapTxt)
        .Field("dialogObj", &GuidCtrl::dialogObj)
        .Field("btnAllScreen", &GuidCtrl::btnAllScreen)
        .Field("imgHead", &GuidCtrl::imgHead)
        .Field("txtName", &GuidCtrl::txtName)
        .Field("txtDes", &GuidCtrl::txtDes)
        .Field("HeadSps", &GuidCtrl::HeadSps)
        .Field("isGuiding", &GuidCtrl::isGuiding)
        .Method("EnableGuid", &GuidCtrl::EnableGuid)
        .Method("DisableGuid", &GuidCtrl::DisableGuid)
        .Method("SetGuidById", &GuidCtrl::SetGuidById)
        .Method("GoNextGuid", &GuidCtrl::GoNextGuid)
        .Method("OnClick", &GuidCtrl::OnClick)
        .Method("HideDiaLog", &GuidCtrl::HideDiaLog)
        .Method("CtrlCameraMove", &GuidCtrl::CtrlCameraMove)
        .Method("BalloonTap", &GuidCtrl::BalloonTap)
        .Method("EnterSpeedUp", &GuidCtrl::EnterSpeedUp);
}
