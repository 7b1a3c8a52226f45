#include "engine/input/Gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"

namespace gh {
namespace {

Gestures::Picker& PickerSlot() {
    static Gestures::Picker picker;
    return picker;
}

constexpr float kRadToDeg = 57.29577951308232f;

float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * kRadToDeg;
}

// The shortest turn from a to b in degrees.
float Turn(float a, float b) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return d;
}

}  // namespace

// ---- events ----

std::uint64_t GestureEvent::Add(Object* owner, Fn fn) {
    if (!fn) return 0;
    entries_.push_back({next_, Ref<Object>(owner), owner != nullptr, std::move(fn)});
    return next_++;
}

bool GestureEvent::Remove(std::uint64_t id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    it->fn = nullptr;
    return true;
}

void GestureEvent::RemoveOwner(const Object* owner) {
    for (Entry& e : entries_)
        if (e.hasOwner && e.owner.GetObject() == owner) e.fn = nullptr;
}

void GestureEvent::Raise(const Gesture& g) {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        if (!entries_[i].fn) continue;
        if (entries_[i].hasOwner && !entries_[i].owner.GetObject()) {
            entries_[i].fn = nullptr;
            continue;
        }
        Fn fn = entries_[i].fn;  // a handler may remove itself
        fn(g);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
}

std::size_t GestureEvent::Count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.fn && (!e.hasOwner || e.owner.GetObject()) ? 1 : 0;
    return n;
}

// ---- recogniser ----

void Gestures::SetPicker(Picker picker) {
    PickerSlot() = std::move(picker);
}

Gestures::Gestures(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddStageHook(FrameStage::Input, [this] { Process(); });
}

Gestures::~Gestures() {
    engine_.RemoveStageHook(hook_);
}

Gestures& Gestures::Of(Engine& engine) {
    if (auto* g = engine.FindModule<Gestures>()) return *g;
    InputSystem::Of(engine);  // the input steps first
    return engine.AddModule(std::make_unique<Gestures>(engine));
}

Gestures* Gestures::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<Gestures>() : nullptr;
}

void Gestures::SetEnabled(bool on) {
    if (Engine* e = Engine::CurrentOrNull()) Of(*e).enabled = on;
}

void Gestures::RemoveOwner(const Object* owner) {
    for (GestureEvent* ev : {&onDragStart, &onDrag, &onDragEnd, &onSwipeStart, &onSwipe, &onSwipeEnd, &onSimpleTap,
                             &onTouchUp, &onTouchUp2Fingers, &onPinch, &onPinchIn, &onPinchOut, &onPinchEnd, &onTwist,
                             &onTwistEnd})
        ev->RemoveOwner(owner);
}

SwipeDirection Gestures::DirectionOf(Vec2 v) {
    if (v.sqrMagnitude() <= 0.0f) return SwipeDirection::None;
    const float a = AngleOf(v);  // 0 right, 90 up
    static constexpr SwipeDirection bySector[8] = {SwipeDirection::Right,    SwipeDirection::UpRight,
                                                   SwipeDirection::Up,       SwipeDirection::UpLeft,
                                                   SwipeDirection::Left,     SwipeDirection::DownLeft,
                                                   SwipeDirection::Down,     SwipeDirection::DownRight};
    int sector = static_cast<int>(std::floor((a + 22.5f + 360.0f) / 45.0f)) % 8;
    return bySector[sector];
}

Gesture Gestures::OneFinger(int id, const Finger& f, Vec2 delta) const {
    Gesture g;
    g.touchCount = 1;
    g.fingerIndex = id;
    g.position = f.position;
    g.startPosition = f.start;
    g.deltaPosition = delta;
    g.swipeVector = f.position - f.start;
    g.swipe = DirectionOf(g.swipeVector);
    g.pickedObject = f.picked;
    return g;
}

void Gestures::Down(int id, Vec2 p) {
    Finger f;
    f.start = f.position = p;
    if (PickerSlot()) f.picked = PickerSlot()(p);
    fingers_[id] = f;
}

void Gestures::Move(int id, Vec2 p) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return Down(id, p);
    Finger& f = it->second;
    const Vec2 delta = p - f.position;
    f.position = p;
    if (delta.sqrMagnitude() > 0.0f) f.lastDelta = delta;
    if (fingers_.size() != 1 || pairSeen_) return;  // two fingers pinch and twist instead
    if (!f.moving) {
        if ((p - f.start).magnitude() < dragThreshold || delta.sqrMagnitude() <= 0.0f) return;
        f.moving = true;
        f.dragging = f.picked != nullptr;
        (f.dragging ? onDragStart : onSwipeStart).Raise(OneFinger(id, f, delta));
    }
    if (delta.sqrMagnitude() > 0.0f) (f.dragging ? onDrag : onSwipe).Raise(OneFinger(id, f, delta));
}

void Gestures::Up(int id, Vec2 p, bool canceled) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Finger f = it->second;
    f.position = p;
    fingers_.erase(it);
    Gesture g = OneFinger(id, f, f.lastDelta);
    if (!canceled && !pairSeen_) {
        if (f.moving)
            (f.dragging ? onDragEnd : onSwipeEnd).Raise(g);
        else
            onSimpleTap.Raise(g);
    }
    onTouchUp.Raise(g);
    if (pairSeen_ && fingers_.size() < 2) EndPair();
    if (pairSeen_ && fingers_.empty()) {
        pairSeen_ = false;
        onTouchUp2Fingers.Raise(g);
    }
}

void Gestures::EndPair() {
    if (!pairActive_) return;
    pairActive_ = false;
    Gesture g;
    g.touchCount = 2;
    g.position = (pairA_ + pairB_) * 0.5f;
    if (pinched_) onPinchEnd.Raise(g);
    if (twisted_) onTwistEnd.Raise(g);
    pinched_ = twisted_ = false;
}

void Gestures::TwoFingers(Vec2 a, Vec2 b, bool fresh) {
    if (fresh || !pairActive_) {
        pairActive_ = true;
        pairSeen_ = true;
        pairA_ = a;
        pairB_ = b;
        return;
    }
    Gesture g;
    g.touchCount = 2;
    g.position = (a + b) * 0.5f;
    g.deltaPosition = g.position - (pairA_ + pairB_) * 0.5f;
    g.deltaPinch = (a - b).magnitude() - (pairA_ - pairB_).magnitude();
    const Vec2 now = b - a, before = pairB_ - pairA_;
    g.twistAngle = now.sqrMagnitude() > 0.0f && before.sqrMagnitude() > 0.0f ? Turn(AngleOf(before), AngleOf(now)) : 0.0f;
    pairA_ = a;
    pairB_ = b;
    if (enablePinch && g.deltaPinch != 0.0f) {
        pinched_ = true;
        onPinch.Raise(g);
        (g.deltaPinch < 0.0f ? onPinchIn : onPinchOut).Raise(g);
    }
    if (enableTwist && g.twistAngle != 0.0f) {
        twisted_ = true;
        onTwist.Raise(g);
    }
}

void Gestures::Process() {
    InputSystem& in = InputSystem::Of(engine_);
    if (!enabled) {
        fingers_.clear();
        pairActive_ = pairSeen_ = pinched_ = twisted_ = false;
        return;
    }
    bool touchFingers = false;
    for (const auto& [id, f] : fingers_) touchFingers |= id != kMouseFinger;
    if (in.touchCount() > 0 || touchFingers) {
        if (fingers_.count(kMouseFinger)) Up(kMouseFinger, fingers_[kMouseFinger].position, true);
        std::map<int, bool> seen;
        for (const Touch& t : in.touches()) {
            seen[t.fingerId] = true;
            switch (t.phase) {
                case TouchPhase::Began:
                    Down(t.fingerId, t.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    Move(t.fingerId, t.position);
                    break;
                case TouchPhase::Ended:
                    Up(t.fingerId, t.position, false);
                    break;
                case TouchPhase::Canceled:
                    Up(t.fingerId, t.position, true);
                    break;
            }
        }
        std::vector<int> gone;
        for (const auto& [id, f] : fingers_)
            if (!seen.count(id)) gone.push_back(id);
        for (int id : gone) Up(id, fingers_[id].position, true);
        if (fingers_.size() >= 2) {
            auto it = fingers_.begin();
            const Vec2 a = it->second.position;
            const Vec2 b = std::next(it)->second.position;
            bool fresh = false;
            for (const Touch& t : in.touches()) fresh |= t.phase == TouchPhase::Began;
            TwoFingers(a, b, fresh);
        }
        return;
    }
    // The mouse, with no fingers: the left button is a finger.
    const Vec2 m = in.mousePosition();
    if (in.GetMouseButtonDown(0)) Down(kMouseFinger, m);
    else if (in.GetMouseButton(0)) Move(kMouseFinger, m);
    if (in.GetMouseButtonUp(0)) Up(kMouseFinger, m, false);
    // The wheel pinches about the cursor.
    const float notches = in.mouseScrollDelta().y;
    if (notches != 0.0f && enablePinch) {
        Gesture g;
        g.touchCount = 2;
        g.position = m;
        g.deltaPinch = notches * wheelPinchPixels;
        wheelPinching_ = true;
        onPinch.Raise(g);
        (g.deltaPinch < 0.0f ? onPinchIn : onPinchOut).Raise(g);
    } else if (wheelPinching_) {
        wheelPinching_ = false;
        Gesture g;
        g.touchCount = 2;
        g.position = m;
        onPinchEnd.Raise(g);
    }
    // The right button twists.
    if (in.GetMouseButtonDown(1)) mousePrev_ = m;
    if (in.GetMouseButton(1) && enableTwist) {
        const float dx = m.x - mousePrev_.x;
        mousePrev_ = m;
        if (dx != 0.0f) {
            Gesture g;
            g.touchCount = 2;
            g.position = m;
            g.twistAngle = -dx * mouseTwistPerPixel;
            twistingMouse_ = true;
            onTwist.Raise(g);
        }
    }
    if (in.GetMouseButtonUp(1) && twistingMouse_) {
        twistingMouse_ = false;
        Gesture g;
        g.position = m;
        onTwistEnd.Raise(g);
    }
}

}  // namespace gh
