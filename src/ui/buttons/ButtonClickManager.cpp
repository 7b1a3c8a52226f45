/*
 * Start hooks the button on its own object; each click switches that button off and books
 * EnableButtonClick through Invoke, which switches it on again. An object without a button is left
 * alone.
 */
#include "src/ui/buttons/ButtonClickManager.h"

#include "engine/core/SceneObject.h"

void ButtonClickManager::Start() {
    btn = gameObject()->GetComponent<gh::Button>();
    if (gh::Button* b = btn.Get()) b->onClick.AddListener(this, [this] { CanClickOneTime(); });
}

void ButtonClickManager::CanClickOneTime() {
    if (gh::Button* b = btn.Get()) b->interactable = false;
    // Invoke finds the method by this text, so it has to match the name given in Describe.
    Invoke("EnableButtonClick", timeResume);
}

void ButtonClickManager::EnableButtonClick() {
    if (gh::Button* b = btn.Get()) b->interactable = true;
}

void ButtonClickManager::Describe(gh::TypeBuilder<ButtonClickManager>& t) {
    t.Field("timeResume", &ButtonClickManager::timeResume)
        .Field("btn", &ButtonClickManager::btn)
        .Optional()
        .Field("canClick", &ButtonClickManager::canClick)
        .Method("CanClickOneTime", &ButtonClickManager::CanClickOneTime)
        .Method("EnableButtonClick", &ButtonClickManager::EnableButtonClick);
}
