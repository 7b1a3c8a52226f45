#pragma once
// The step-by-step tutorial. One overlay (a head picture and a name, a typed text, a pointing
// finger and a full-screen tap catcher) shows the rows of the current map's tutorial table one
// after the other by id. A step moves on by a tap, by its auto-skip time, when a camera jump
// ends, or when the agents report what they did; some steps press a screen button for the
// player, tap the balloon or speed up the entrances. Six phases run on the same controller;
// each starts at a fixed id and ends at a row marked isOver, and sets its own flag in the
// all-maps record:
//
//   first-map tutorial 1.. (isOverGuid, guid1Over)   balloon 101.. (guidBallonOver)
//   entrance speed 201.. (guidSpeedOver)             second station 28.. (guid2Over)
//   second-map purchase 35.. (guid3Over)             second map 40.. (guid4Over)
//
// The controller's own object stays active so the scene always finds it; `overlay` (the
// dialog, finger and tap catcher) is shown only while a phase runs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sched/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/agents/AgentWorld.h"
#include "src/data/TalkData.h"
#include "src/framework/OxSingletonMono.h"

class FingerPointObj;

class GuidCtrl : public Oxbow::OxSingletonMono<GuidCtrl>, public AgentGuide {
public:
    static constexpr std::string_view FullTypeName = "GuidCtrl";

    // ---- set on the scene object ----
    gh::Ref<gh::SceneObject> overlay;           // everything the tutorial shows; off between phases
    gh::Ref<gh::SceneObject> fingerObj;         // the pointing finger
    gh::Ref<gh::SceneObject> fingerLongTapTxt;  // "hold" hint of the entrance-speed step
    gh::Ref<gh::SceneObject> dialogObj;
    gh::Ref<gh::Button> btnAllScreen;  // catches every tap while a phase runs
    gh::Ref<gh::Image> imgHead;
    gh::Ref<gh::Text> txtName, txtDes;
    std::vector<std::string> HeadSps;  // head pictures by a row's headPicID

    // ---- state ----
    float _timer = 0.0f;  // seconds spent on an auto-skipping step
    bool isFingerArrive = false;
    std::shared_ptr<TalkData> curGuidData;  // the current step's row; null when none
    gh::Ref<gh::RectTransform> fingerTarget;
    gh::Ref<gh::Transform> fingerTarget2;
    std::int32_t guidID = 1;
    bool canShowUI = true;
    bool canShowArrow = true;
    bool isGuiding = false;
    bool isShowingTextAnim = true;
    std::string nowShowText;
    bool canStartBalloon = true;
    bool canStartEnterSpeed = true;
    bool isJumping = false;
    int enableCount = 0;  // EnableGuid calls in this scene
    std::vector<GuidStepDesEnum> stepEvents;  // the agents' step events taken in this scene, in order
    std::vector<std::int32_t> enteredSteps;   // every step entered in this scene, in order

    static constexpr float kTypingSeconds = 1.5f;
    static constexpr float kMissingTargetSeconds = 1.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts (or resumes) the phase whose first step is the saved guidContinueID.
    void EnableGuid();
    void DisableGuid();
    void SetGuidById(std::int32_t id);
    // The end of a camera jump that moves the step on.
    void GoNextGuid();
    // A tap of the player.
    void OnClick();
    void SetGuidStepDes(GuidStepDesEnum stepDes, gh::Transform* target) override;
    bool AgentIsGuiding() const override { return isGuiding; }
    // The camera's answer to a newly entered step.
    void CtrlCameraMove();
    void HideDiaLog();
    void SetAllScreenButtonEnable(bool) {}

    // The partner's event of a tutorial step (isBuild false, at each step entry) or of a building
    // bought (isBuild true, with its build row id; first map only for the unlock events).
    static void JudgeForPelin(int id, bool isBuild);

    // The marker a step's target name picks among the active markers: an exact name first,
    // else the first whose name the target contains; null when none.
    static FingerPointObj* FindMarker(std::string_view fingerPointName);

    // The routines of the balloon tap and the entrance speed-up.
    gh::Routine BalloonTap();
    gh::Routine EnterSpeedUp();

    // The step the running (or last) phase started at.
    std::int32_t phaseStart() const { return phaseStart_; }

    static void Describe(gh::TypeBuilder<GuidCtrl>& t);

private:
    void Enter(std::int32_t id);  // clears isJumping and enters id
    void ShowDialog();
    void StopTyping();
    void MoveFinger(float deltaTime);
    void WatchTarget(float deltaTime);
    void TryShowScreen();
    void ButtonAction();
    bool GuidesDone();
    void EndPhase();
    void PhaseOver();
    void SetFinger(bool shown);
    static std::int32_t MapNumber();

    gh::Tween typing_;
    std::int32_t phaseStart_ = 0;      // the step the running phase started at
    std::int32_t missingLogged_ = -1;  // the step whose missing target was logged
    float missingFor_ = 0.0f;          // seconds the step's target has been looked for in vain
    std::int32_t screenLogged_ = -1;   // the step whose refused screen was logged
    float showRetry_ = 0.0f;           // seconds before a refused screen is asked for again
    gh::UiEventBase::ListenerId tapListener_ = 0;
};
