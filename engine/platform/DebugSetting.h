#pragma once
// The developer switch: off by default, on with the environment variable GEARHAVEN_DEBUG or
// `debug` in gearhaven.conf ("1", "true", "yes" or "on"). While it is off, developer keys and
// test buttons do nothing; while it is on, a developer key still does nothing while an input
// field has the keyboard focus (the player is typing).
//
//     if (gh::DebugSetting::DeveloperKeyDown(gh::KeyCode::Space)) ...   // the key went down

#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace gh {

class DebugSetting {
public:
    static constexpr std::string_view kVariable = "GEARHAVEN_DEBUG";
    static constexpr std::string_view kKey = "debug";

    // The switch: read once from the settings, unless set.
    static bool Enabled();
    // Sets the switch for this run (tests, the command line); nullopt reads the settings again.
    static void Set(std::optional<bool> on);
    // A setting's text as the switch: "1", "true", "yes", "on" (any case) are on.
    static bool Parse(std::string_view text);

    // The key went down this frame, the switch is on and no input field has the focus.
    static bool DeveloperKeyDown(KeyCode key);
    // The switch is on and no input field of the current engine has the focus.
    static bool DeveloperKeysActive();
};

}  // namespace gh
