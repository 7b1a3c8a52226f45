#pragma once
// Gestures: a touch-gesture recogniser over the engine's input, stepped once a frame right after
// the input (made on first use). One finger drags (a press that starts on a world object, as the
// picker finds it) or swipes (a press anywhere else) once it has moved `dragThreshold` pixels,
// and taps when it comes up without having moved that far; two fingers pinch (the change of
// their distance) and twist (the change of the angle of the line between them). Every finger
// that comes up raises touch-up, and the second finger of a pair lifting raises two-finger
// touch-up. With the mouse and no fingers: the left button is one finger, the wheel pinches
// (`wheelPinchPixels` per notch, about the cursor) and the right button twists (half a degree
// per pixel across). Switches turn off the whole recogniser, its pinch or its twist.
//
//     auto& g = gh::Gestures::Of(engine);
//     g.onPinch.Add(this, [this](const gh::Gesture& e) { Zoom(e.deltaPinch); });

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"

namespace gh {

class SceneObject;

enum class SwipeDirection { None, Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };

// One step of a gesture as its handlers see it.
struct Gesture {
    int touchCount = 0;        // fingers taking part
    int fingerIndex = 0;       // the finger's id (one-finger gestures)
    Vec2 position;             // the finger, or the middle of two fingers
    Vec2 startPosition;        // where the gesture began
    Vec2 deltaPosition;        // movement since the last step, pixels
    Vec2 swipeVector;          // movement since the start
    float deltaPinch = 0.0f;   // change of the fingers' distance since the last step (apart: > 0)
    float twistAngle = 0.0f;   // degrees turned since the last step (anticlockwise: > 0)
    SwipeDirection swipe = SwipeDirection::None;
    SceneObject* pickedObject = nullptr;  // the world object under the press (taps, drags)
};

// Handlers of one gesture kind, each bound to the life of its owner (a dead owner's is dropped).
class GestureEvent {
public:
    using Fn = std::function<void(const Gesture&)>;
    std::uint64_t Add(Object* owner, Fn fn);
    bool Remove(std::uint64_t id);
    void RemoveOwner(const Object* owner);
    void Raise(const Gesture& g);
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Object> owner;
        bool hasOwner;
        Fn fn;
    };
    std::vector<Entry> entries_;
    std::uint64_t next_ = 1;
};

class Gestures final : public EngineModule {
public:
    // Finds the world object under a screen point (the world module installs the default).
    using Picker = std::function<SceneObject*(Vec2 screen)>;
    static void SetPicker(Picker picker);

    explicit Gestures(Engine& engine);
    ~Gestures() override;
    Gestures(const Gestures&) = delete;
    Gestures& operator=(const Gestures&) = delete;

    static Gestures& Of(Engine& engine);
    static Gestures* Current();
    // Switches the current engine's recogniser on or off.
    static void SetEnabled(bool enabled);

    bool enabled = true;
    bool enablePinch = true;
    bool enableTwist = true;
    float dragThreshold = 10.0f;    // pixels before a press drags or swipes
    float wheelPinchPixels = 40.0f;  // pinch of one wheel notch
    float mouseTwistPerPixel = 0.5f;

    GestureEvent onDragStart, onDrag, onDragEnd;
    GestureEvent onSwipeStart, onSwipe, onSwipeEnd;
    GestureEvent onSimpleTap, onTouchUp, onTouchUp2Fingers;
    GestureEvent onPinch, onPinchIn, onPinchOut, onPinchEnd;
    GestureEvent onTwist, onTwistEnd;

    // Removes every handler of an owner.
    void RemoveOwner(const Object* owner);

    static SwipeDirection DirectionOf(Vec2 v);

    void Process();  // the frame step

    static constexpr int kMouseFinger = -1;  // the left button as a finger

private:
    struct Finger {
        Vec2 start, position;
        Vec2 lastDelta;  // the last step's movement (end gestures report it)
        bool moving = false;  // past the threshold
        bool dragging = false;  // a drag (picked object), else a swipe
        SceneObject* picked = nullptr;
    };
    void Down(int id, Vec2 p);
    void Move(int id, Vec2 p);
    void Up(int id, Vec2 p, bool canceled);
    void TwoFingers(Vec2 a, Vec2 b, bool fresh);
    void EndPair();
    Gesture OneFinger(int id, const Finger& f, Vec2 delta) const;

    Engine& engine_;
    StageHookId hook_ = 0;
    std::map<int, Finger> fingers_;
    bool pairActive_ = false, pinched_ = false, twisted_ = false, pairSeen_ = false;
    Vec2 pairA_, pairB_;
    bool wheelPinching_ = false;
    Vec2 mousePrev_;
    bool twistingMouse_ = false;
};

}  // namespace gh
