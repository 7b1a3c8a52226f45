#pragma once
// PinchZoom: the zoom of an orthographic camera as one value between two limits. The camera's
// orthographic size follows `zoom` (set at once by SetZoom, and again at the start of every
// update in case the field was written directly). The player changes the value with the mouse
// wheel (one notch scales it by 1 − wheelStep, towards the point under the cursor) or by
// pinching two fingers (the ratio of their distances, towards their midpoint); both keep the
// point of the ground plane y = 0 under the cursor or the midpoint where it was. Player input
// never takes the value past a limit, and never further away from the limits when the game has
// set it outside them (a value outside stays until the player zooms back in). Input that
// starts over a screen element (a wheel over a panel, a finger that went down on a button)
// does not zoom. Code can set any value with SetZoom; limits are not applied there.
//
// Put it on the camera's object; it runs early (order −100) so the rest of the frame sees the
// size the player chose.

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class Camera;

class PinchZoom : public Component {
public:
    static constexpr int kOrder = -100;

    float zoom = 0.0f;      // 0 or less: taken from the camera's size when created
    float minZoom = 1.0f;   // lower limit (closest view)
    float maxZoom = 50.0f;  // upper limit (widest view)
    float wheelStep = 0.1f;     // fraction of the value one wheel notch zooms in
    bool wheelZooms = true;     // the mouse wheel zooms
    bool pinchZooms = true;     // two fingers zoom
    bool zoomToPointer = true;  // keep the ground point under the cursor / midpoint in place

    // Sets the value and the camera's size now (no limits applied).
    void SetZoom(float value);
    // The value a player zoom by `factor` (< 1: closer) gives from `from` within the limits.
    float Limited(float from, float factor) const;
    // Zooms by `factor` about a screen point (the ground point under it keeps its place).
    void ZoomAt(float factor, Vec2 screenPoint);

    void Awake() override;
    void Update() override;

    static void Describe(TypeBuilder<PinchZoom>& t);

private:
    Camera* Cam() const;
    bool OverUi(Vec2 screenPoint) const;
    void Wheel();
    void Pinch();

    std::map<int, bool> fingerOverUi_;  // finger id -> it went down over a screen element
};

}  // namespace gh
