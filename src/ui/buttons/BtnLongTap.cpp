/*
 * Measures a press in two stages: downTime until it counts as held, then _timer against an
 * interval that shrinks with each repeat.
 */
#include "src/ui/buttons/BtnLongTap.h"

#include "engine/core/Time.h"

void BtnLongTap::Start() {
    _timer = 0.0f;
    _flagTime = kFirstInterval;
}

void BtnLongTap::OnPointerDown(gh::PointerEventData&) {
    downTime = 0.0f;
    isDown = true;
}

void BtnLongTap::OnPointerUp(gh::PointerEventData&) {
    EndPress();
}

void BtnLongTap::OnDisable() {
    EndPress();
}

void BtnLongTap::EndPress() {
    isDown = false;
    isPress = false;
    _timer = 0.0f;
    _flagTime = kFirstInterval;
}

void BtnLongTap::Update() {
    const float dt = gh::Time::deltaTime();
    if (isDown && !isPress) {
        downTime += dt;
        if (downTime > pressDurationTime) isPress = true;
    }
    // The frame that crosses the threshold falls through, so its dt already counts towards the
    // first interval.
    if (!isPress) return;
    _timer += dt;
    if (_timer >= _flagTime) {
        _timer = 0.0f;
        longTap.Invoke();
        // With longClickInterval 0.1 the waits run 0.5, 0.3, 0.2, 0.15, closing in on 0.1.
        _flagTime = (_flagTime + longClickInterval) / 2.0f;
    }
}

void BtnLongTap::Describe(gh::TypeBuilder<BtnLongTap>& t) {
    t.Field("pressDurationTime", &BtnLongTap::pressDurationTime)
        .Field("responseOnceByPress", &BtnLongTap::responseOnceByPress)
        .Field("longClickInterval", &BtnLongTap::longClickInterval)
        .Field("longTap", &BtnLongTap::longTap);
}
