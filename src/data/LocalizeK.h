#pragma once
// Puts the text of a fixed key into the text label of its object: when it starts, and again each
// time the object is shown, so a label follows the language of the moment its screen opens. Works
// only while CanLocalization() (LocalizationGate.h).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Text.h"
#include "src/data/LocalEnum.h"

class LocalizeK : public gh::Component {
public:
    LocalEnum localEnum = LocalEnum::SceneChangetxtBeiShu;  // set on the object
    gh::Ref<gh::Text> txt;                                  // the object's label, found on start

    void Start() override;
    void OnEnable() override;

    static void Describe(gh::TypeBuilder<LocalizeK>& t);
};
