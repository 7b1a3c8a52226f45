/*
 * Turns touches into a camera pose through two sets of values: fingers change the target angles
 * and distance, and the current ones ease towards them before the pose is written. A frame without
 * touches arms a fresh read of the pose for the next touch. Easing happens in frames where fingers
 * move, so the camera stops with them.
 */
#include "src/camera/touch/CameraTouchCtrl.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"

void Range::Describe(gh::TypeBuilder<Range>& t) {
    t.Field("min", &Range::min).Field("max", &Range::max);
}

void MouseSettings::Describe(gh::TypeBuilder<MouseSettings>& t) {
    t.Field("mouseButtonID", &MouseSettings::mouseButtonID)
        .Field("pointerSensitivity", &MouseSettings::pointerSensitivity)
        .Field("wheelSensitivity", &MouseSettings::wheelSensitivity);
}

// Target and current values are set equal so that no leftover easing makes the camera jump.
// Without a target the old distance stays.
void CameraTouchCtrl::ReadPose() {
    const gh::Vec3 e = transform()->eulerAngles();
    targetAngles = currentAngles = {e.x, e.y};
    targetPan = transform()->position();
    if (gh::Transform* t = target.Get())
        targetDistance = currentDistance = gh::Vec3::Distance(transform()->position(), t->position());
}

void CameraTouchCtrl::Start() {
    gh::SceneObject* o = gh::SceneObject::Find("Main Camera Target");
    if (!o) o = gh::SceneObject::Create("Main Camera Target");
    // Has to precede ReadPose, which measures the distance to it.
    target = o->transform();
    ReadPose();
}

void CameraTouchCtrl::Update() {
    const int count = gh::Input::touchCount();
    if (count == 0) {
        getCurrentDA = true;
        pinching_ = false;
        return;
    }
    gh::Camera* main = gh::Camera::main();
    const bool ortho = main && main->orthographic;
    if (getCurrentDA) {
        getCurrentDA = false;
        ReadPose();
        if (ortho) {
            targetPan = transform()->position();
            // In orthographic mode the distance fields hold the view size, so distanceRange limits
            // that size as well.
            targetDistance = currentDistance = main->orthographicSize;
        }
    }
    gh::Transform* t = transform();
    gh::Transform* centre = target.Get();
    const float dt = gh::Time::deltaTime();
    if (count == 1) {
        const gh::Touch touch = gh::Input::GetTouch(0);
        if (touch.phase == gh::TouchPhase::Moved) {
            const gh::Vec2 d = touch.deltaPosition;
            if (!ortho && centre) {
                targetAngles.y += d.x * mouseSettings.pointerSensitivity;
                // Pitch falls as the finger moves up: 2 pixels at sensitivity 10 take 30 degrees
                // to 10. The clamp stops the orbit at the ends of angleRange.
                targetAngles.x = std::clamp(targetAngles.x - d.y * mouseSettings.pointerSensitivity, angleRange.min,
                                            angleRange.max);
                currentAngles = gh::Vec2::Lerp(currentAngles, targetAngles, damper * dt);
                const gh::Quat q = gh::Quat::Euler(currentAngles.x, currentAngles.y, 0.0f);
                // Places the camera behind the centre along its own view: with zero angles and
                // distance 10 it sits 10 back on z. Using the same q for the rotation keeps the
                // centre in the middle of the view.
                t->SetPosition(centre->position() + q * gh::Vec3(0.0f, 0.0f, -1.0f) * currentDistance);
                t->SetRotation(q);
            } else if (ortho && canPan) {
                // Ten pixels make one world unit, against the drag: 30 pixels right lower x by 3.
                targetPan.x -= d.x / 10.0f;
                targetPan.z -= d.y / 10.0f;
                t->SetPosition(targetPan);
            }
        }
        m_isSinleFinger = true;
        pinching_ = false;
        return;
    }
    if (!canScale) return;
    const gh::Touch a = gh::Input::GetTouch(0), b = gh::Input::GetTouch(1);
    // A pinch measures from the fingers it starts with, also when both came down together.
    if (m_isSinleFinger || !pinching_) {
        // After a single finger this repeats until both fingers move in one frame; that frame
        // measures a change of 0, so the zoom starts without a jump.
        oldPos1 = a.position;
        oldPos2 = b.position;
        pinching_ = true;
    }
    // The old positions stay when just one finger moves, so its share of the change counts in the
    // next frame where both do.
    if (a.phase != gh::TouchPhase::Moved || b.phase != gh::TouchPhase::Moved) return;
    const float n = (a.position - b.position).magnitude();
    const float o = (oldPos1 - oldPos2).magnitude();
    // A gap growing from 100 to 150 pixels over 0.02 s at sensitivity 10 lowers the target by 10.
    targetDistance = std::clamp(targetDistance - (n - o) * dt * mouseSettings.wheelSensitivity, distanceRange.min,
                                distanceRange.max);
    currentDistance = gh::Mathf::Lerp(currentDistance, targetDistance, damper * dt);
    if (ortho)
        main->orthographicSize = currentDistance;
    else if (centre)
        t->SetPosition(centre->position() - t->forward() * currentDistance);
    oldPos1 = a.position;
    oldPos2 = b.position;
    m_isSinleFinger = false;
}

void CameraTouchCtrl::Describe(gh::TypeBuilder<CameraTouchCtrl>& t) {
    // `target` is not registered because Start finds or creates it.
    t.Base<gh::Component>()
        .Field("canPan", &CameraTouchCtrl::canPan)
        .Field("canScale", &CameraTouchCtrl::canScale)
        .Field("mouseSettings", &CameraTouchCtrl::mouseSettings)
        .Field("angleRange", &CameraTouchCtrl::angleRange)
        .Field("distanceRange", &CameraTouchCtrl::distanceRange)
        .Field("damper", &CameraTouchCtrl::damper);
}
