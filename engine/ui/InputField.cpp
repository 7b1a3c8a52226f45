#include "engine/ui/InputField.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace gh {

void InputField::Describe(TypeBuilder<InputField>& b) {
    b.Base<Selectable>()
        .Field("text", &InputField::text_)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

std::string InputField::Limit(std::string text) const {
    std::string out;
    std::size_t kept = 0;
    for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
        char32_t cp = Utf8::Decode(text, i, &len);
        if (cp < 0x20 || cp == 0x7F) continue;
        if (characterLimit > 0 && kept >= static_cast<std::size_t>(characterLimit)) break;
        Utf8::Append(out, cp);
        ++kept;
    }
    return out;
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limit(std::move(text));
    RefreshDisplay();
}

void InputField::SetText(std::string text) {
    std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    if (text_ != before) onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
    EventSystem* es = EventSystem::Find(*gameObject()->engine());
    return es && es->focusedInputField() == this;
}

void InputField::ActivateInputField() {
    EventSystem::Of(*gameObject()->engine()).SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (isFocused()) EventSystem::Of(*gameObject()->engine()).SetFocus(nullptr);
}

void InputField::Awake() {
    Selectable::Awake();
    text_ = Limit(text_);
    RefreshDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::RefreshDisplay() {
    if (Text* t = textComponent.Get(); t && t->text() != text_) t->SetText(text_);
    if (Graphic* p = placeholder.Get(); p && p->enabled() != text_.empty()) p->SetEnabled(text_.empty());
}

void InputField::ProcessTyping(const InputSystem& input) {
    std::string next = text_;
    if (input.GetKeyDown(KeyCode::Backspace)) Utf8::PopBack(next);
    next += input.inputString();
    SetText(std::move(next));
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter) ||
        input.GetKeyDown(KeyCode::Escape))
        DeactivateInputField();
}

}  // namespace gh
