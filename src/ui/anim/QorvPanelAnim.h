#pragma once
// QorvPanelAnim: a panel of a screen that plays UI presets when its screen is shown and hidden
// (move, rotate, scale and fade presets, or punches) and runs its start and end listeners in
// real time on the shared routine host. Starting to hide, and the end of a hide, reopen the
// screen manager's show gate. A panel starts its show once per show: being enabled and the
// manager's ShowK in the same frame start it once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/sched/Routine.h"
#include "engine/tween/UIPreset.h"
#include "engine/tween/UIPresetPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "src/ui/anim/AnimationTypes.h"

// Which preset of the library a panel or button chose (for reading the data; the preset
// itself is the asset beside it).
struct UIAnimationData {
    std::string category;
    std::string name;

    static void Describe(gh::TypeBuilder<UIAnimationData>& t) {
        t.Field("category", &UIAnimationData::category).Field("name", &UIAnimationData::name);
    }
};

// The preset callback routine: waits the preset's start delay, runs `onStart`, waits the rest
// of its duration and runs `onEnd`, in real time; nothing for a missing or disabled preset.
gh::Routine PresetCallbackRoutine(std::shared_ptr<gh::UIPreset> preset, std::function<void()> onStart,
                                  std::function<void()> onEnd);

// The setters of a UI element for the preset player: anchored position, rotation, scale, and
// the alpha of its canvas group (else of its image).
gh::PresetTarget PresetTargetOf(gh::RectTransform& rect);
gh::PresetFrame PresetFrameOf(gh::RectTransform& rect);

class QorvPanelAnim : public gh::Component {
public:
    bool isTest = true;  // while set, the end callbacks leave the panel's object as it is
    gh::UiEvent<> startEvent;
    gh::UiEvent<> endEvent;
    UIViewStartBehavior BehaviorAtStart = UIViewStartBehavior::DoNothing;
    gh::UIAnimKind animTypeShow = gh::UIAnimKind::None;
    gh::UIAnimKind animTypeHide = gh::UIAnimKind::None;
    UIAnimationData animationDataShow;
    UIAnimationData animationDataHide;
    std::shared_ptr<gh::UIPreset> animShow;
    std::shared_ptr<gh::UIPreset> animHide;
    gh::Ref<gh::RectTransform> rect;
    gh::Vec3 StartPosition = gh::UIPreset::kDefaultStartPosition;
    gh::Vec3 StartRotation = gh::UIPreset::kDefaultStartRotation;
    gh::Vec3 StartScale = gh::UIPreset::kDefaultStartScale;
    float StartAlpha = gh::UIPreset::kDefaultStartAlpha;
    bool isInit = false;
    gh::Ref<gh::Image> img;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void StartShow();
    void StartHide();
    void CallEndFunc();
    void StartFunc();
    void EndFunc();

    static void Describe(gh::TypeBuilder<QorvPanelAnim>& t);

private:
    // The four channels (show and hide kinds) or the three punches of a preset.
    void Play(gh::UIAnimKind kind, const std::shared_ptr<gh::UIPreset>& preset);
    void RunCallbacks(std::shared_ptr<gh::UIPreset> preset, bool start, bool end);
    void StopRunning();

    std::vector<gh::Tween> running_;
    gh::RoutineId callback_ = 0;
    int shownInFrame_ = -1;
};
