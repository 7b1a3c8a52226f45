#pragma once
// Puts a text into the text label of its object under a key built from the screen's panel name
// and the object's name: panelType Park on an object named "txtTitle" shows ParktxtTitle. The
// key is built when the component starts (only while CanLocalization(), LocalizationGate.h); the
// label is refilled each time the object is shown. A built name that is no text key is logged
// and leaves the label as it is.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Text.h"
#include "src/data/LocalEnum.h"
#include "src/data/LocalizationPanelTypeEnum.h"

class LocalizeK2 : public gh::Component {
public:
    LocalizationPanelTypeEnum panelType = LocalizationPanelTypeEnum::DataGet;  // set on the object
    LocalEnum localEnum = LocalEnum::SceneChangetxtBeiShu;                     // built on start
    gh::Ref<gh::Text> txt;

    void Start() override;
    void OnEnable() override { GetWord(); }
    // Refreshes the label; a key without a row shows the error text and logs the object's name.
    void GetWord();

    static void Describe(gh::TypeBuilder<LocalizeK2>& t);
};
