#pragma once
// CpoyButtonWord: a click copies the button's own label to the clipboard.

#include "engine/reflect/TypeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class CpoyButtonWord : public gh::Component {
public:
    gh::Ref<gh::Button> btn;
    gh::Ref<gh::Text> txt;

    void Start() override;
    void CopyWordFunc();

    static void Describe(gh::TypeBuilder<CpoyButtonWord>& t);
};
