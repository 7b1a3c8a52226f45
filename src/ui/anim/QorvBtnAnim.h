#pragma once
// QorvBtnAnim: a button that plays a punch preset when clicked, with optional start and end
// callbacks in real time (with `doimmediately` only the end callback, at once).

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/ui/Button.h"
#include "src/ui/anim/QorvPanelAnim.h"

class QorvBtnAnim : public gh::Component {
public:
    UIAnimationData animationDataShow;
    std::shared_ptr<gh::UIPreset> animShow;
    gh::Ref<gh::RectTransform> rect;
    gh::Vec3 StartPosition = gh::UIPreset::kDefaultStartPosition;
    gh::Vec3 StartRotation = gh::UIPreset::kDefaultStartRotation;
    gh::Vec3 StartScale = gh::UIPreset::kDefaultStartScale;
    gh::Ref<gh::Button> btn;
    std::function<void()> actStart;
    std::function<void()> actEnd;
    bool doimmediately = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The punch.
    void StartShow();
    void SetButton(std::function<void()> act1, std::function<void()> act2);

    static void Describe(gh::TypeBuilder<QorvBtnAnim>& t);
};
