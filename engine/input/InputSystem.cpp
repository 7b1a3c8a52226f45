#include "engine/input/InputSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace gh {

namespace {
bool ValidKey(KeyCode key) {
    int i = static_cast<int>(key);
    if (i > 0 && i < kKeyCodeCount) return true;
    Log::Warning("input: key " + std::to_string(i) + " is not a key");
    return false;
}
bool ValidButton(int button) {
    if (button >= 0 && button < kMouseButtonCount) return true;
    Log::Warning("input: mouse button " + std::to_string(button) + " is not tracked");
    return false;
}
}  // namespace

std::span<const EnumEntry<TouchPhase>> DescribeEnum(TouchPhase*) {
    static constexpr EnumEntry<TouchPhase> kEntries[] = {
        GH_ENUM_ENTRY(TouchPhase, Began),      GH_ENUM_ENTRY(TouchPhase, Moved),
        GH_ENUM_ENTRY(TouchPhase, Stationary), GH_ENUM_ENTRY(TouchPhase, Ended),
        GH_ENUM_ENTRY(TouchPhase, Canceled),
    };
    return kEntries;
}

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddStageHook(FrameStage::Input, [this] { Advance(); });
}

InputSystem::~InputSystem() {
    engine_.RemoveStageHook(hook_);
}

InputSystem& InputSystem::Of(Engine& engine) {
    if (InputSystem* in = engine.FindModule<InputSystem>()) return *in;
    return engine.AddModule(std::make_unique<InputSystem>(engine));
}

InputSystem* InputSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<InputSystem>() : nullptr;
}

// ---------------------------------------------------------------- feed

void InputSystem::PressKey(KeyCode key) {
    if (ValidKey(key)) Push({Kind::KeyDown, static_cast<int>(key), {}, {}});
}

void InputSystem::ReleaseKey(KeyCode key) {
    if (ValidKey(key)) Push({Kind::KeyUp, static_cast<int>(key), {}, {}});
}

void InputSystem::MoveMouse(Vec2 p) {
    Push({Kind::MouseMove, 0, p, {}});
}

void InputSystem::PressMouseButton(int button) {
    if (ValidButton(button)) Push({Kind::ButtonDown, button, {}, {}});
}

void InputSystem::ReleaseMouseButton(int button) {
    if (ValidButton(button)) Push({Kind::ButtonUp, button, {}, {}});
}

void InputSystem::ScrollWheel(Vec2 notches) {
    Push({Kind::Wheel, 0, notches, {}});
}

void InputSystem::BeginTouch(int fingerId, Vec2 p) {
    Push({Kind::TouchBegin, fingerId, p, {}});
    if (simulateMouseWithTouches && simulatedFinger_ < 0) {
        simulatedFinger_ = fingerId;
        Push({Kind::MouseMove, 0, p, {}});
        Push({Kind::ButtonDown, 0, {}, {}});
    }
}

void InputSystem::MoveTouch(int fingerId, Vec2 p) {
    Push({Kind::TouchMove, fingerId, p, {}});
    if (fingerId == simulatedFinger_) Push({Kind::MouseMove, 0, p, {}});
}

void InputSystem::EndTouch(int fingerId, Vec2 p) {
    Push({Kind::TouchEnd, fingerId, p, {}});
    if (fingerId == simulatedFinger_) {
        simulatedFinger_ = -1;
        Push({Kind::MouseMove, 0, p, {}});
        Push({Kind::ButtonUp, 0, {}, {}});
    }
}

void InputSystem::CancelTouch(int fingerId) {
    Push({Kind::TouchCancel, fingerId, {}, {}});
    if (fingerId == simulatedFinger_) {
        simulatedFinger_ = -1;
        Push({Kind::ButtonUp, 0, {}, {}});
    }
}

void InputSystem::TypeText(std::string_view utf8) {
    if (!utf8.empty()) Push({Kind::Text, 0, {}, std::string(utf8)});
}

void InputSystem::ReleaseAll() {
    simulatedFinger_ = -1;
    Push({Kind::ReleaseAll, 0, {}, {}});
}

void InputSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("input: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " ignored");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

// ---------------------------------------------------------------- frame step

InputSystem::TouchState* InputSystem::FindTouch(int fingerId) {
    for (auto& t : touchStates_)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputSystem::Apply(const Event& e) {
    switch (e.kind) {
        case Kind::KeyDown: {
            auto i = static_cast<std::size_t>(e.code);
            if (keyUp_.test(i)) return false;
            if (!keyHeld_.test(i)) {
                keyHeld_.set(i);
                keyDown_.set(i);
            }
            return true;
        }
        case Kind::KeyUp: {
            auto i = static_cast<std::size_t>(e.code);
            if (keyDown_.test(i)) return false;
            if (keyHeld_.test(i)) {
                keyHeld_.reset(i);
                keyUp_.set(i);
            }
            return true;
        }
        case Kind::ButtonDown: {
            auto i = static_cast<std::size_t>(e.code);
            if (buttonUp_.test(i)) return false;
            if (!buttonHeld_.test(i)) {
                buttonHeld_.set(i);
                buttonDown_.set(i);
            }
            return true;
        }
        case Kind::ButtonUp: {
            auto i = static_cast<std::size_t>(e.code);
            if (buttonDown_.test(i)) return false;
            if (buttonHeld_.test(i)) {
                buttonHeld_.reset(i);
                buttonUp_.set(i);
            }
            return true;
        }
        case Kind::MouseMove:
            mouse_ = e.position;
            return true;
        case Kind::Wheel:
            wheel_ += e.position;
            return true;
        case Kind::Text:
            text_ += e.text;
            return true;
        case Kind::TouchBegin: {
            if (TouchState* t = FindTouch(e.code)) {
                if (t->ended) return false;  // the same finger again: next frame
                Log::Warning("input: finger " + std::to_string(e.code) + " began twice");
                return true;
            }
            TouchState t;
            t.touch.fingerId = e.code;
            t.touch.position = e.position;
            t.touch.phase = TouchPhase::Began;
            t.lastPosition = e.position;
            t.began = true;
            touchStates_.push_back(t);
            return true;
        }
        case Kind::TouchMove: {
            TouchState* t = FindTouch(e.code);
            if (t && !t->ended) t->touch.position = e.position;
            return true;
        }
        case Kind::TouchEnd:
        case Kind::TouchCancel: {
            TouchState* t = FindTouch(e.code);
            if (!t || t->ended) return true;
            if (t->began) return false;
            if (e.kind == Kind::TouchEnd) t->touch.position = e.position;
            t->touch.phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            t->ended = true;
            return true;
        }
        case Kind::ReleaseAll: {
            if (keyDown_.any() || buttonDown_.any()) return false;
            for (const auto& t : touchStates_)
                if (t.began) return false;
            keyUp_ |= keyHeld_;
            keyHeld_.reset();
            buttonUp_ |= buttonHeld_;
            buttonHeld_.reset();
            for (auto& t : touchStates_)
                if (!t.ended) {
                    t.ended = true;
                    t.touch.phase = TouchPhase::Canceled;
                }
            return true;
        }
    }
    return true;
}

void InputSystem::Advance() {
    keyDown_.reset();
    keyUp_.reset();
    buttonDown_.reset();
    buttonUp_.reset();
    wheel_ = Vec2::zero();
    text_.clear();
    std::erase_if(touchStates_, [](const TouchState& t) { return t.ended; });
    for (auto& t : touchStates_) {
        t.lastPosition = t.touch.position;
        t.began = false;
    }
    previousMouse_ = mouse_;

    std::size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

    frameTouches_.clear();
    for (auto& t : touchStates_) {
        if (t.began) {
            t.touch.phase = TouchPhase::Began;
            t.touch.deltaPosition = Vec2::zero();
        } else {
            t.touch.deltaPosition = t.touch.position - t.lastPosition;
            if (!t.ended)
                t.touch.phase =
                    t.touch.deltaPosition == Vec2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        frameTouches_.push_back(t.touch);
    }
    mouseDelta_ = mouse_ - previousMouse_;
}

}  // namespace gh
