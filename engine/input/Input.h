#pragma once
// engine/input: what the player's keyboard, mouse, wheel and fingers do, as the state of the
// current frame. The window backend and tests feed raw events into InputSystem (key and button
// presses, mouse moves, wheel notches, fingers, typed text, the screen size); at the start of
// every frame (FrameStage::Input) the queued events become that frame's state, which game code
// reads through the static verbs of Input: keys held, pressed or released this frame, the mouse
// position, its buttons and the wheel axis "Mouse ScrollWheel", and the touches with finger id,
// phase, position and movement. A press and a release fed between two frames show as a press
// in one frame and a release in the next, so no tap is lost. While simulateMouseWithTouches is
// on (the default) the first finger also drives the mouse, as on a phone. Screen gives the
// screen size; positions are pixels from the bottom-left corner, y up.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Vec.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/input/Touch.h"

namespace gh {

class TypeRegistry;

// Reads the current engine's input; without one every key is up and no finger is down.
class Input {
public:
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool anyKey();                 // any key or mouse button held
    static bool anyKeyDown();

    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();  // wheel notches this frame
    static bool mousePresent();

    // "Mouse ScrollWheel": wheel notches this frame x 0.1 (positive away from the player).
    // Any other name reads 0 (logged once per name).
    static float GetAxis(std::string_view name);

    static int touchCount();
    // The i-th finger of this frame, in order of first appearance (an empty touch, logged,
    // when out of range).
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    static std::string inputString();  // text typed this frame (UTF-8)

    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);
};

// Input defines no component types; this is the module's registration entry for main and
// test fixtures, kept so every module is set up the same way.
void RegisterInputTypes(TypeRegistry& registry);

}  // namespace gh
