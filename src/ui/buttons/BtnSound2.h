#pragma once
// BtnSound2: plays one of the click sounds on a click, and on every repeat of a long press
// when its object has a BtnLongTap (only while the button is interactable).

#include "engine/reflect/TypeInfo.h"
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/ui/buttons/BtnLongTap.h"

enum class BtnSoundType { TYPE1 = 0, TYPE2 = 1, TYPE3 = 2, TYPE4 = 3 };
std::span<const gh::EnumEntry<BtnSoundType>> DescribeEnum(BtnSoundType*);

class BtnSound2 : public gh::Component {
public:
    BtnSoundType type3 = BtnSoundType::TYPE2;
    gh::Ref<gh::Button> btn;
    gh::Ref<BtnLongTap> btnLong;
    std::string name3;  // the sound's file name; TYPE4 keeps the one set in the data

    // The file a type plays (TYPE4: `authored`).
    static std::string SoundFor(BtnSoundType type, const std::string& authored);

    void Start() override;

    static void Describe(gh::TypeBuilder<BtnSound2>& t);

private:
    void Play();
    void PlayHeld();
};
