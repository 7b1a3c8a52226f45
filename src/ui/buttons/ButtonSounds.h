#pragma once
// The click sounds of the screens' buttons: "Audios/SoundFX/点击音效/" + a file name.

#include "engine/reflect/TypeInfo.h"
#include <string>
#include <string_view>

namespace button_sounds {

inline constexpr std::string_view dirPathSound = "Audios/SoundFX/点击音效/";
inline constexpr std::string_view soundBtnOpen = "打开关闭窗口";
inline constexpr std::string_view soundBtnInside = "升级音效";
inline constexpr std::string_view soundBtnUpgrade = "阶段升级音效";

// Plays dirPathSound + name as a short sound at volume 1.
void Play(std::string_view name);

}  // namespace button_sounds
