/*
 * Ties the button's click to the virtual ClickK, so a subclass such as BtnPopup changes what a
 * click does by overriding that method.
 */
#include "src/ui/buttons/BtnSound.h"

#include "engine/core/SceneObject.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/buttons/ButtonSounds.h"

void BtnSound::Awake() {
    btn = gameObject()->GetComponent<gh::Button>();
    if (gh::Button* b = btn.Get()) b->onClick.AddListener(this, [this] { ClickK(); });
}

void BtnSound::ClickK() {
    button_sounds::Play(button_sounds::soundBtnOpen);
    // The sound has already played, so a button that does not control a screen is still heard.
    if (!canCtrlUICanvas) return;
    if (!isBack)
        UIManagerK::Instance().Show(typeCanvas);
    else
        UIManagerK::Instance().Hide(typeCanvas, true, 0.4f);
}

void BtnSound::Describe(gh::TypeBuilder<BtnSound>& t) {
    t.Field("isBack", &BtnSound::isBack)
        .Field("canCtrlUICanvas", &BtnSound::canCtrlUICanvas)
        .Field("typeCanvas", &BtnSound::typeCanvas)
        .Field("btn", &BtnSound::btn)
        .Optional()
        .Method("ClickK", &BtnSound::ClickK);
}
