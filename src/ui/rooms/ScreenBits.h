#pragma once
// Small view helpers the room, car-park and entrance screens share: null-safe text, showing and
// tinting through their handles, localised texts and the short float text.

#include <cstdio>
#include <set>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/LocalEnum.h"
#include "src/data/OxLocalization.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/ui/UIManagerK.h"

namespace screen_bits {

inline void SetText(const gh::Ref<gh::Text>& t, const std::string& s) {
    if (gh::Text* x = t.Get()) x->SetText(s);
}

template <class T>
void SetShown(const gh::Ref<T>& c, bool on) {
    if (T* x = c.Get()) {
        if constexpr (std::is_same_v<T, gh::SceneObject>)
            x->SetActive(on);
        else
            x->gameObject()->SetActive(on);
    }
}

template <class T>
bool IsShown(const gh::Ref<T>& c) {
    if (T* x = c.Get()) {
        if constexpr (std::is_same_v<T, gh::SceneObject>)
            return x->activeSelf();
        else
            return x->gameObject()->activeSelf();
    }
    return false;
}

// Enabled and tinted red, or disabled and tinted grey.
inline void Tint(const gh::Ref<gh::Button>& button, bool live) {
    gh::Button* b = button.Get();
    if (!b) return;
    b->interactable = live;
    if (UIManagerK* ui = UIManagerK::Existing())
        if (auto* image = b->gameObject()->GetComponent<gh::Image>()) image->color = live ? ui->red : ui->gray;
}

inline void Disable(const gh::Ref<gh::Button>& button) {
    if (gh::Button* b = button.Get()) b->interactable = false;
}

inline std::string Localized(LocalEnum key) {
    return Oxbow::OxLocalization::Instance().GetRightLanguage(key);
}

// A float as the game shows it by default: up to seven significant digits ("4.6", "16").
inline std::string FloatText(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

inline gh::RectTransform* RectOf(gh::Component* c) {
    return c ? c->gameObject()->GetComponent<gh::RectTransform>() : nullptr;
}

// The click star on a pressed button and the circle beside the changed figure.
inline void StarAndCircle(const gh::Ref<gh::Button>& button, const gh::Ref<gh::Image>& circle) {
    EffectsManager* fx = EffectsManager::Instance;
    if (!fx) return;
    if (gh::RectTransform* r = RectOf(button.Get())) fx->ShowUIStarEffect(r, true);
    if (gh::RectTransform* r = RectOf(circle.Get())) fx->ShowUICirlceEffect(r);
}

// Logs a warning the first time each line is seen by this owner.
class WarnOnce {
public:
    void operator()(const std::string& line) {
        if (seen_.insert(line).second) gh::Log::Warning(line);
    }

private:
    std::set<std::string> seen_;
};

}  // namespace screen_bits
