#include "engine/input/Input.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"

namespace gh {

namespace {
const InputSystem* In() {
    return InputSystem::Current();
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    return In() && In()->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return In() && In()->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return In() && In()->GetKeyUp(key);
}
bool Input::anyKey() {
    return In() && In()->anyKey();
}
bool Input::anyKeyDown() {
    return In() && In()->anyKeyDown();
}

bool Input::GetMouseButton(int button) {
    return In() && In()->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return In() && In()->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return In() && In()->GetMouseButtonUp(button);
}
Vec2 Input::mousePosition() {
    return In() ? In()->mousePosition() : Vec2::zero();
}
Vec2 Input::mouseScrollDelta() {
    return In() ? In()->mouseScrollDelta() : Vec2::zero();
}
bool Input::mousePresent() {
    return !In() || In()->mousePresent();
}

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse ScrollWheel") return mouseScrollDelta().y * 0.1f;
    static std::set<std::string, std::less<>> reported;
    if (reported.find(name) == reported.end()) {
        reported.emplace(name);
        Log::Error("input: no axis named '" + std::string(name) + "'");
    }
    return 0.0f;
}

int Input::touchCount() {
    return In() ? In()->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    if (index >= 0 && index < touchCount()) return In()->touches()[static_cast<std::size_t>(index)];
    Log::Error("input: no touch " + std::to_string(index) + " (" + std::to_string(touchCount()) + " down)");
    return Touch{};
}

std::span<const Touch> Input::touches() {
    return In() ? In()->touches() : std::span<const Touch>{};
}

std::string Input::inputString() {
    return In() ? In()->inputString() : std::string();
}

bool Input::simulateMouseWithTouches() {
    return !In() || In()->simulateMouseWithTouches;
}

void Input::SetSimulateMouseWithTouches(bool on) {
    if (Engine* e = Engine::CurrentOrNull()) InputSystem::Of(*e).simulateMouseWithTouches = on;
}

int Screen::width() {
    return In() ? In()->screenWidth() : kDefaultScreenWidth;
}
int Screen::height() {
    return In() ? In()->screenHeight() : kDefaultScreenHeight;
}

void RegisterInputTypes(TypeRegistry& /*registry*/) {}

}  // namespace gh
