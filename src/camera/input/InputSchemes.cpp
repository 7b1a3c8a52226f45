/*
 * Drives the camera rig from the mouse, the keyboard and touch. InputSchemeSwitcher::Init turns
 * the schemes off and enables the default one; enabling subscribes a scheme to InputController and
 * disabling takes it off again. While enabled, a scheme works on two paths: Update polls what
 * needs no event, such as keys, and the callbacks handle drag, wheel, press, release and pinch.
 * Both paths end in pan and zoom calls on the same CameraRig.
 */
#include "src/camera/input/InputSchemes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DebugSetting.h"

namespace {

// Tags a stored subscription with the list it belongs to, since Unsubscribe needs the list as well
// as the id.
enum Event { kPressed, kDragged, kReleased, kWheel, kPinch };

// Zoom a size by the developer limits and keep the UI camera at the same size.
void SetOrthoSize(CameraRig& rig, gh::Camera& cam, float size) {
    cam.orthographicSize = std::clamp(size, TestCamConfig::Min_Camera_Size, TestCamConfig::Max_Camera_Size);
    if (gh::Camera* ui = rig.UICamera.Get()) ui->orthographicSize = cam.orthographicSize;
    rig.PanTo(rig.lookPosition);
}

}  // namespace

// ---- InputScheme ----

void InputScheme::Activate(InputScheme*) {
    if (!enabled()) SetEnabled(true);
}

void InputScheme::Deactivate(InputScheme*) {
    if (enabled()) SetEnabled(false);
}

void InputScheme::Describe(gh::TypeBuilder<InputScheme>& t) {
    t.Base<gh::Component>();
}

// ---- CameraInputScheme ----

float CameraInputScheme::GetPanSpeedForZoomLevel() const {
    // Runs linearly from nearZoomPanSpeedModifier at zoom ratio 0 to 1 at ratio 1: a modifier of
    // 0.2 and a ratio of 0.5 give 0.2 + 0.8 * 0.5 = 0.6.
    CameraRig* rig = cameraRig.Get();
    if (!rig) return 1.0f;
    return nearZoomPanSpeedModifier + (1.0f - nearZoomPanSpeedModifier) * rig->CalculateZoomRatio();
}

void CameraInputScheme::PanWithScreenCoordinates(gh::Vec2 p, float threshold, float panSpeed) {
    CameraRig* rig = cameraRig.Get();
    if (!rig || !(threshold > 0.0f)) return;
    const float s = GetPanSpeedForZoomLevel();
    const gh::Vec2 screen = gh::Screen::size();
    struct Edge {
        bool hit;
        gh::Vec3 dir;
        float u;
    };
    // u is how deep the pointer lies in the border strip: 10 pixels from the left with a threshold
    // of 40 gives (40 - 10) / 40 = 0.75. In a corner two edges hit, and each one pans.
    const Edge edges[] = {
        {p.x < threshold, {-1.0f, 0.0f, 0.0f}, (threshold - p.x) / threshold},
        {p.x > screen.x - threshold, {1.0f, 0.0f, 0.0f}, (p.x - (screen.x - threshold)) / threshold},
        {p.y < threshold, {0.0f, 0.0f, -1.0f}, (threshold - p.y) / threshold},
        {p.y > screen.y - threshold, {0.0f, 0.0f, 1.0f}, (p.y - (screen.y - threshold)) / threshold},
    };
    for (const Edge& e : edges) {
        if (!e.hit) continue;
        // The logarithm leaves the inner part of the strip dead: u = 1 gives full speed, 0.5 about
        // 0.31, and anything below about 0.37 gives 0. u is above 0 here because the edge tests
        // are strict.
        const float f = gh::Mathf::Clamp01(std::log(e.u) + 1.0f);
        if (rig->trackingObject.Get()) continue;
        rig->PanCamera(e.dir * (gh::Time::deltaTime() * panSpeed * f * s));
        rig->StopTracking();
    }
}

void CameraInputScheme::KeyboardPan(float panSpeed) {
    CameraRig* rig = cameraRig.Get();
    if (!rig || !gh::DebugSetting::DeveloperKeysActive()) return;
    const float s = GetPanSpeedForZoomLevel();
    const float speed = gh::Time::deltaTime() * panSpeed * s;
    using gh::KeyCode;
    struct Pair {
        KeyCode a, b;
        gh::Vec3 dir;
    };
    const Pair pairs[] = {
        {KeyCode::LeftArrow, KeyCode::A, {-1.0f, 0.0f, 0.0f}},
        {KeyCode::RightArrow, KeyCode::D, {1.0f, 0.0f, 0.0f}},
        {KeyCode::DownArrow, KeyCode::S, {0.0f, 0.0f, -1.0f}},
        {KeyCode::UpArrow, KeyCode::W, {0.0f, 0.0f, 1.0f}},
    };
    for (const Pair& p : pairs) {
        if (!gh::Input::GetKey(p.a) && !gh::Input::GetKey(p.b)) continue;
        rig->PanCamera(p.dir * speed);
        rig->StopTracking();
    }
}

void CameraInputScheme::Describe(gh::TypeBuilder<CameraInputScheme>& t) {
    t.Base<InputScheme>()
        .Field("cameraRig", &CameraInputScheme::cameraRig)
        .Field("nearZoomPanSpeedModifier", &CameraInputScheme::nearZoomPanSpeedModifier);
}

// ---- KeyboardMouseInput ----

bool KeyboardMouseInput::shouldActivate() const {
    // Touch wins: with a finger down, keys and mouse movement do not ask for this scheme.
    if (gh::Input::touchCount() > 0) return false;
    InputController* c = InputController::instance();
    return gh::Input::anyKey() || (c && (c->mouseMovedOnThisFrame || c->mouseButtonPressedThisFrame));
}

void KeyboardMouseInput::Unsubscribe() {
    // Uses the controller it subscribed to, not the current instance, because the ids belong to
    // that one. If it is gone, the ids are just dropped.
    if (InputController* c = subscribedTo_.Get()) {
        for (const Subscription& s : subscriptions_) {
            switch (s.kind) {
                case kPressed:
                    c->pressed.Unsubscribe(s.id);
                    break;
                case kDragged:
                    c->dragged.Unsubscribe(s.id);
                    break;
                case kReleased:
                    c->released.Unsubscribe(s.id);
                    break;
                case kWheel:
                    c->spunWheel.Unsubscribe(s.id);
                    break;
                case kPinch:
                    c->pinched.Unsubscribe(s.id);
                    break;
            }
        }
    }
    subscriptions_.clear();
    subscribedTo_.Reset();
}

void KeyboardMouseInput::OnEnable() {
    // Clears leftovers first, so enabling twice does not deliver each event twice.
    Unsubscribe();
    InputController* c = InputController::instance();
    if (!c) {
        gh::Log::Error("[UI] Keyboard and Mouse UI requires InputController");
        return;
    }
    subscribedTo_ = c;
    subscriptions_.push_back({kPressed, c->pressed.Subscribe(this, [this](const PointerHandle& p) { OnPress(p); })});
    subscriptions_.push_back({kDragged, c->dragged.Subscribe(this, [this](const PointerHandle& p) { OnDrag(p); })});
    subscriptions_.push_back({kWheel, c->spunWheel.Subscribe(this, [this](const WheelInfo& w) { OnWheel(w); })});
}

void KeyboardMouseInput::OnDisable() {
    Unsubscribe();
}

void KeyboardMouseInput::Update() {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    const gh::Vec2 m = gh::Input::mousePosition();
    const gh::Vec2 screen = gh::Screen::size();
    // A pointer outside the window would otherwise count as deep in the border and pan at full
    // speed.
    if (gh::Input::mousePresent() && m.x >= 0.0f && m.x < screen.x && m.y >= 0.0f && m.y < screen.y)
        PanWithScreenCoordinates(m, screenPanThreshold, mouseEdgePanSpeed);
    KeyboardPan(mouseEdgePanSpeed);
    rig->ZoomDecay();
}

void KeyboardMouseInput::OnDrag(const PointerHandle& pointer) {
    CameraRig* rig = cameraRig.Get();
    auto* b = dynamic_cast<MouseButtonInfo*>(pointer.get());
    if (!rig || !b || b->mouseButtonId != 1 || !gh::DebugSetting::DeveloperKeysActive()) return;
    const float s = GetPanSpeedForZoomLevel();
    // Measured from the press point, not from the last frame, so the offset works like a stick:
    // the camera keeps moving while the button is held, faster the farther out. 80 pixels at 0.02
    // s, speed 15, factor 1 and threshold 40 give 80 * 0.02 * 15 / 40 = 0.6.
    const gh::Vec2 v = (b->currentPosition - b->startPosition) *
                       (gh::Time::deltaTime() * mouseRmbPanSpeed * s / screenPanThreshold);
    rig->PanCamera({v.x, 0.0f, v.y});
    rig->StopTracking();
}

void KeyboardMouseInput::OnWheel(const WheelInfo& wheel) {
    CameraRig* rig = cameraRig.Get();
    gh::Camera* cam = rig ? rig->cachedCamera() : nullptr;
    if (!cam || !std::isfinite(wheel.zoomAmount)) return;
    if (cam->orthographic) {
        SetOrthoSize(*rig, *cam, cam->orthographicSize - 10.0f * wheel.zoomAmount);
        return;
    }
    // Pans toward the floor point under the cursor by the share the zoom really changed, so that
    // point stays roughly in place: from 50 to 40 the camera goes 1 - 40 / 50 = 0.2 of the way. A
    // zoom that changes nothing pans nothing, and a distance of 0 is kept out of the division.
    const float d0 = rig->zoomDist;
    rig->ZoomCameraRelative(-wheel.zoomAmount);
    const float d1 = rig->zoomDist;
    gh::Vec3 p;
    if (!rig->FloorPoint(gh::Input::mousePosition(), p)) p = gh::Vec3::zero();
    if (d0 != 0.0f) rig->PanCamera((p - rig->lookPosition) * (1.0f - d1 / d0));
}

void KeyboardMouseInput::OnPress(const PointerHandle& pointer) {
    CameraRig* rig = cameraRig.Get();
    auto* b = dynamic_cast<MouseButtonInfo*>(pointer.get());
    // Records exist for ids below trackMouseButtons, so getting past this test needs a value of at
    // least 3 there.
    if (!rig || !b || b->mouseButtonId != 2) return;
    gh::Vec3 p;
    if (rig->FloorPoint(gh::Input::mousePosition(), p)) rig->PanTo(p);
    rig->StopTracking();
}

void KeyboardMouseInput::Describe(gh::TypeBuilder<KeyboardMouseInput>& t) {
    t.Base<CameraInputScheme>()
        .Field("screenPanThreshold", &KeyboardMouseInput::screenPanThreshold)
        .Field("mouseEdgePanSpeed", &KeyboardMouseInput::mouseEdgePanSpeed)
        .Field("mouseRmbPanSpeed", &KeyboardMouseInput::mouseRmbPanSpeed);
}

// ---- FerrydaleKeyboardMouseInput ----

void FerrydaleKeyboardMouseInput::OnEnable() {
    Unsubscribe();
    InputController* c = InputController::instance();
    if (!c) return;
    subscribedTo_ = c;
    subscriptions_.push_back({kDragged, c->dragged.Subscribe(this, [this](const PointerHandle& p) { OnDrag(p); })});
    subscriptions_.push_back(
        {kReleased, c->released.Subscribe(this, [this](const PointerHandle& p) { OnRelease(p); })});
    subscriptions_.push_back({kWheel, c->spunWheel.Subscribe(this, [this](const WheelInfo& w) { OnWheel(w); })});
    subscriptions_.push_back({kPinch, c->pinched.Subscribe(this, [this](const PinchInfo& p) { OnPinch(p); })});
}

void FerrydaleKeyboardMouseInput::OnDisable() {
    Unsubscribe();
    m_Flick = false;
}

void FerrydaleKeyboardMouseInput::Update() {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    KeyboardPan(mouseEdgePanSpeed);
    rig->ZoomDecay();
    // After the release the glide moves the record on by itself: each frame shifts the position by
    // the velocity, multiplies the velocity by k_FlickFactor and feeds the record to OnDrag as if
    // the finger still moved.
    if (!m_Flick || !m_Pointer) return;
    PointerActionInfo& p = *m_Pointer;
    p.previousPosition = p.currentPosition;
    p.currentPosition = p.currentPosition + p.flickVelocity;
    p.flickVelocity = p.flickVelocity * k_FlickFactor;
    // OnDrag takes a reference and may reset m_Pointer; the copy keeps the record valid during the
    // call.
    const PointerHandle held = m_Pointer;
    OnDrag(held);
    // OnDrag has cleared m_Flick, so it is decided anew: the glide ends at 0.1 pixels per frame or
    // when OnDrag dropped the pointer.
    m_Flick = m_Pointer && m_Pointer->flickVelocity.magnitude() > 0.1f;
}

void FerrydaleKeyboardMouseInput::PanCamera(const gh::Vec3& panAmount) {
    CameraRig* rig = cameraRig.Get();
    if (!rig) return;
    rig->StopTracking();
    rig->PanCamera(panAmount);
}

void FerrydaleKeyboardMouseInput::OnDrag(const PointerHandle& pointer) {
    m_Flick = false;
    CameraRig* rig = cameraRig.Get();
    if (!rig) {
        m_Pointer.reset();
        return;
    }
    if (!pointer) return;
    InputController* c = subscribedTo_.Get();
    if (auto* b = dynamic_cast<MouseButtonInfo*>(pointer.get())) {
        // On the desktop the left button is also finger 0: its touch record pans, not both.
        if (b->mouseButtonId != 0 || (c && c->activeTouchCount() > 0)) return;
    } else if (auto* t = dynamic_cast<TouchInfo*>(pointer.get())) {
        // A second finger stops the pan and leaves the gesture to the pinch.
        if (t->touchId != 0 || (c && c->activeTouchCount() > 1)) return;
    } else {
        return;
    }
    if (pointer->startedOverUI) {
        m_Pointer.reset();
        return;
    }
    gh::Vec3 now, before;
    // Both screen points are cast to the floor and the camera moves back by their difference, so
    // the grabbed point stays under the finger: if it went from x 3 to x 5, the look position
    // drops by 2. A miss also clears m_Pointer, which leaves nothing to glide.
    if (!rig->FloorPoint(pointer->currentPosition, now) || !rig->FloorPoint(pointer->previousPosition, before)) {
        m_Pointer.reset();
        return;
    }
    rig->PanTo(rig->lookPosition - (now - before));
    m_Pointer = pointer;
}

void FerrydaleKeyboardMouseInput::OnRelease(const PointerHandle& pointer) {
    // Only the release of the pointer that dragged last starts its glide.
    if (m_Pointer && pointer == m_Pointer) m_Flick = true;
}

void FerrydaleKeyboardMouseInput::OnPinch(const PinchInfo& pinch) {
    if (!pinch.touch1 || !pinch.touch2) return;
    if (pinch.touch1->startedOverUI || pinch.touch2->startedOverUI) return;
    DoPinchZoom(pinch);
}

void FerrydaleKeyboardMouseInput::DoPinchZoom(const PinchInfo& pinch) {
    CameraRig* rig = cameraRig.Get();
    gh::Camera* cam = rig ? rig->cachedCamera() : nullptr;
    if (!cam) return;
    // The view scales by old over new finger distance: spreading from 200 to 250 pixels gives 0.8,
    // so a size of 10 becomes 8.
    const float c = (pinch.touch1->currentPosition - pinch.touch2->currentPosition).magnitude();
    const float p = (pinch.touch1->previousPosition - pinch.touch2->previousPosition).magnitude();
    // Fingers together or a finger that did not move apart give no ratio.
    if (!(c > 0.0f) || !(p > 0.0f)) return;
    if (cam->orthographic) {
        SetOrthoSize(*rig, *cam, p / c * cam->orthographicSize);
        return;
    }
    // As with the wheel, the pan follows the change in zoomDist, here toward the point between the
    // fingers.
    const float d0 = rig->zoomDist;
    rig->SetZoom(p / c * rig->rawZoomDist);
    const float d1 = rig->zoomDist;
    gh::Vec3 m;
    if (!rig->FloorPoint((pinch.touch1->currentPosition + pinch.touch2->currentPosition) * 0.5f, m))
        m = gh::Vec3::zero();
    if (d0 != 0.0f) rig->PanCamera((m - rig->lookPosition) * (1.0f - d1 / d0));
}

void FerrydaleKeyboardMouseInput::Describe(gh::TypeBuilder<FerrydaleKeyboardMouseInput>& t) {
    t.Base<KeyboardMouseInput>();
}

// ---- switchers ----

void InputSchemeSwitcher::Init() {
    m_InputSchemes.clear();
    for (InputScheme* s : GetComponents<InputScheme>()) {
        m_InputSchemes.emplace_back(s);
        s->Deactivate(nullptr);
        // With several defaults the last one wins. While a current scheme exists, a later Init
        // keeps the default chosen before.
        if (!m_CurrentScheme.Get() && s->isDefault()) m_DefaultScheme = s;
    }
    InputScheme* def = m_DefaultScheme.Get();
    if (!def) {
        gh::Log::Error("[InputSchemeSwitcher] Default scheme not set.");
        return;
    }
    def->Activate(nullptr);
    m_CurrentScheme = def;
}

void InputSchemeSwitcher::Describe(gh::TypeBuilder<InputSchemeSwitcher>& t) {
    t.Base<gh::Component>();
}

void FerrydaleInputSchemeSwitcher::Describe(gh::TypeBuilder<FerrydaleInputSchemeSwitcher>& t) {
    t.Base<InputSchemeSwitcher>();
}
