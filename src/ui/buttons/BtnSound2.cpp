/*
 * Settles the button's sound name once in Start, then plays it on clicks and on long-tap repeats.
 * Both listeners read name3 when they fire, so Start has to choose it only once.
 */
#include "src/ui/buttons/BtnSound2.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/ui/buttons/ButtonSounds.h"

std::span<const gh::EnumEntry<BtnSoundType>> DescribeEnum(BtnSoundType*) {
    // Static, so the returned span stays valid after the call.
    static constexpr gh::EnumEntry<BtnSoundType> kEntries[] = {
        GH_ENUM_ENTRY(BtnSoundType, TYPE1),
        GH_ENUM_ENTRY(BtnSoundType, TYPE2),
        GH_ENUM_ENTRY(BtnSoundType, TYPE3),
        GH_ENUM_ENTRY(BtnSoundType, TYPE4),
    };
    return kEntries;
}

std::string BtnSound2::SoundFor(BtnSoundType type, const std::string& authored) {
    switch (type) {
        case BtnSoundType::TYPE2: return std::string(button_sounds::soundBtnInside);
        case BtnSoundType::TYPE3: return std::string(button_sounds::soundBtnUpgrade);
        case BtnSoundType::TYPE4: return authored;
        default: return std::string(button_sounds::soundBtnOpen);  // TYPE1 and anything above TYPE4
    }
}

void BtnSound2::Start() {
    // Overwrites the authored name unless the type is TYPE4; a later change of type3 has no
    // effect.
    name3 = SoundFor(type3, name3);
    btn = gameObject()->GetComponent<gh::Button>();
    if (gh::Button* b = btn.Get()) b->onClick.AddListener(this, [this] { Play(); });
    btnLong = gameObject()->GetComponent<BtnLongTap>();
    // Without a BtnLongTap on the object, only clicks sound.
    if (BtnLongTap* held = btnLong.Get()) held->longTap.AddListener(this, [this] { PlayHeld(); });
}

void BtnSound2::Play() {
    button_sounds::Play(name3);
}

void BtnSound2::PlayHeld() {
    // BtnLongTap repeats without looking at the button's state, so it is checked here; a missing
    // button counts as not interactable.
    gh::Button* b = btn.Get();
    if (b && b->IsInteractable())
        Play();
    else
        gh::Log::Warning("不可以点击声音了");
}

void BtnSound2::Describe(gh::TypeBuilder<BtnSound2>& t) {
    t.Field("type3", &BtnSound2::type3)
        .Field("btn", &BtnSound2::btn)
        .Optional()
        .Field("btnLong", &BtnSound2::btnLong)
        .Optional()
        .Field("name3", &BtnSound2::name3);
}
