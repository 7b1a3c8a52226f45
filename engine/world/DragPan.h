#pragma once
// DragPan: moves a camera by dragging the ground. A press that starts on the world (not on a
// screen element) and moves at least the drag threshold becomes a drag; from then on the camera
// slides so that the point of the ground plane y = 0 that was under the press stays under the
// pointer. A press that moves less stays a tap and moves nothing. One finger drags (the left
// mouse button is a finger on the desktop); a second finger hands over to the pinch zoom, and
// when one finger is left again the drag goes on from where that finger is. Without touches the
// left mouse button drags. The camera's own controller may still clamp or pull the camera after
// the drag moved it in the frame.
//
// Put it on the camera's object (it needs a Camera there).

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class Camera;
class InputSystem;

class DragPan : public Component {
public:
    static constexpr int kOrder = -100;

    // Pixels a press moves before it drags; 0 or less: the event system's drag threshold.
    float dragThreshold = 0.0f;

    bool pressed() const { return active_; }    // a press on the world is being followed
    bool dragging() const { return dragging_; }  // ... and has passed the threshold
    float Threshold() const;

    void Update() override;
    void OnDisable() override { End(); }

    static void Describe(TypeBuilder<DragPan>& t);

private:
    Camera* Cam() const;
    bool OverUi(Vec2 screenPoint) const;
    void TouchStep(InputSystem& in);
    void MouseStep(InputSystem& in);
    void Press(int pointerId, Vec2 at, bool alreadyDragging);
    void Move(Vec2 at);
    void End();

    bool active_ = false;
    bool dragging_ = false;
    bool afterPinch_ = false;  // two or more fingers were down since the last press
    int pointerId_ = 0;
    Vec2 pressAt_;
    Vec3 grabbed_;  // ground point under the press
};

}  // namespace gh
