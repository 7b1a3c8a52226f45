/*
 * Start looks up the button and the text on its own object and hooks the click, which hands the
 * text to the clipboard.
 */
#include "src/ui/buttons/CpoyButtonWord.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Clipboard.h"

void CpoyButtonWord::Start() {
    btn = gameObject()->GetComponent<gh::Button>();
    if (gh::Button* b = btn.Get()) b->onClick.AddListener(this, [this] { CopyWordFunc(); });
    txt = gameObject()->GetComponent<gh::Text>();
}

void CpoyButtonWord::CopyWordFunc() {
    // The label is read at the click, so a text changed after Start is copied as it then stands.
    if (gh::Text* label = txt.Get()) gh::Clipboard::SetText(label->text());
}

void CpoyButtonWord::Describe(gh::TypeBuilder<CpoyButtonWord>& t) {
    t.Field("btn", &CpoyButtonWord::btn)
        .Optional()
        .Field("txt", &CpoyButtonWord::txt)
        .Optional()
        .Method("CopyWordFunc", &CpoyButtonWord::CopyWordFunc);
}
