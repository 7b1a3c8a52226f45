#pragma once
// InputField: one line of text the player types. A press on it takes the keyboard focus; a
// press anywhere else, Return or Escape ends the edit (onEndEdit). While focused it takes the
// frame's typed text and Backspace (one code point); characterLimit counts code points
// (0: no limit) and control characters are dropped. The text shows in textComponent; the
// placeholder shows while the text is empty.

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace gh {

class InputSystem;

class InputField final : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);  // notifies on a change
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const;
    void ActivateInputField();    // takes the focus
    void DeactivateInputField();  // ends the edit when focused

    void Awake() override;
    void OnDisable() override;
    // Focused: applies this frame's typing (called by the event system).
    void ProcessTyping(const InputSystem& input);
    void RefreshDisplay();

    static void Describe(TypeBuilder<InputField>& b);

private:
    std::string Limit(std::string text) const;
    std::string text_;
};

}  // namespace gh
