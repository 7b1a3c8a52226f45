#pragma once
// InputSystem: the engine's input state and its feed. The window backend and tests call the
// feed verbs at any time; the events are queued and become the state of the next frame at
// FrameStage::Input, in the order they were fed. When an event would undo an edge already
// made in that frame (a release of a key pressed in it, the end of a touch that began in it),
// it and everything after it wait for the following frame, so every press and release is seen.

#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vec.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace gh {

inline constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle
inline constexpr int kDefaultScreenWidth = 1080;
inline constexpr int kDefaultScreenHeight = 1920;

class InputSystem final : public EngineModule {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The engine's input (made on first use; its frame step runs first at FrameStage::Input).
    static InputSystem& Of(Engine& engine);
    // The current engine's input, or nullptr when none was made.
    static InputSystem* Current();

    // ---- feed (queued for the next frame) ----
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void MoveMouse(Vec2 screenPosition);
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void ScrollWheel(Vec2 notches);  // y > 0: away from the player
    void BeginTouch(int fingerId, Vec2 screenPosition);
    void MoveTouch(int fingerId, Vec2 screenPosition);
    void EndTouch(int fingerId, Vec2 screenPosition);
    void CancelTouch(int fingerId);
    void TypeText(std::string_view utf8);
    // Focus lost: every held key and button is released and every finger cancelled.
    void ReleaseAll();

    // ---- settings (take effect at once) ----
    void SetScreenSize(int width, int height);
    void SetMousePresent(bool present) { mousePresent_ = present; }
    // While set, the first finger down also drives the mouse (position and button 0).
    bool simulateMouseWithTouches = true;

    // ---- this frame's state ----
    bool GetKey(KeyCode key) const { return Bit(keyHeld_, key); }
    bool GetKeyDown(KeyCode key) const { return Bit(keyDown_, key); }
    bool GetKeyUp(KeyCode key) const { return Bit(keyUp_, key); }
    bool anyKey() const { return keyHeld_.any() || buttonHeld_.any(); }
    bool anyKeyDown() const { return keyDown_.any() || buttonDown_.any(); }
    bool GetMouseButton(int button) const { return ButtonBit(buttonHeld_, button); }
    bool GetMouseButtonDown(int button) const { return ButtonBit(buttonDown_, button); }
    bool GetMouseButtonUp(int button) const { return ButtonBit(buttonUp_, button); }
    Vec2 mousePosition() const { return mouse_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    Vec2 mouseScrollDelta() const { return wheel_; }  // notches this frame
    bool mousePresent() const { return mousePresent_; }
    std::span<const Touch> touches() const { return frameTouches_; }
    int touchCount() const { return static_cast<int>(frameTouches_.size()); }
    const std::string& inputString() const { return text_; }  // text typed this frame
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    std::size_t pendingEvents() const { return queue_.size(); }

    // The frame step: queued events become this frame's state.
    void Advance();

private:
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        MouseMove,
        Wheel,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Text,
        ReleaseAll
    };
    struct Event {
        Kind kind;
        int code = 0;  // key, button or finger id
        Vec2 position;
        std::string text;
    };
    struct TouchState {
        Touch touch;
        Vec2 lastPosition;
        bool began = false;
        bool ended = false;
    };

    template <std::size_t N>
    static bool Bit(const std::bitset<N>& bits, KeyCode key) {
        int i = static_cast<int>(key);
        return i > 0 && i < static_cast<int>(N) && bits.test(static_cast<std::size_t>(i));
    }
    static bool ButtonBit(const std::bitset<kMouseButtonCount>& bits, int button) {
        return button >= 0 && button < kMouseButtonCount && bits.test(static_cast<std::size_t>(button));
    }
    void Push(Event e) { queue_.push_back(std::move(e)); }
    bool Apply(const Event& e);  // false: the event waits for the next frame
    TouchState* FindTouch(int fingerId);

    Engine& engine_;
    StageHookId hook_ = 0;
    std::vector<Event> queue_;

    std::bitset<kKeyCodeCount> keyHeld_, keyDown_, keyUp_;
    std::bitset<kMouseButtonCount> buttonHeld_, buttonDown_, buttonUp_;
    Vec2 mouse_;
    Vec2 previousMouse_;
    Vec2 mouseDelta_;
    Vec2 wheel_;
    std::string text_;
    std::vector<TouchState> touchStates_;  // in order of first appearance
    std::vector<Touch> frameTouches_;
    int simulatedFinger_ = -1;  // finger driving the mouse (feed side)
    bool mousePresent_ = true;
    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;
};

}  // namespace gh
