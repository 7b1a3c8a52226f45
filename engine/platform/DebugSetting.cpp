#include "engine/platform/DebugSetting.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/ConfigFile.h"
#include "engine/ui/EventSystem.h"

namespace gh {

namespace {

std::mutex g_lock;
std::optional<bool> g_value;

}  // namespace

bool DebugSetting::Parse(std::string_view text) {
    std::string t;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return t == "1" || t == "true" || t == "yes" || t == "on";
}

bool DebugSetting::Enabled() {
    std::lock_guard lock(g_lock);
    if (!g_value) g_value = Parse(ConfigFile::Setting(kVariable, kKey, "0"));
    return *g_value;
}

void DebugSetting::Set(std::optional<bool> on) {
    std::lock_guard lock(g_lock);
    g_value = on;
}

bool DebugSetting::DeveloperKeysActive() {
    if (!Enabled()) return false;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return true;
    EventSystem* events = EventSystem::Find(*engine);
    return !(events && events->focusedInputField());
}

bool DebugSetting::DeveloperKeyDown(KeyCode key) {
    return DeveloperKeysActive() && Input::GetKeyDown(key);
}

}  // namespace gh
