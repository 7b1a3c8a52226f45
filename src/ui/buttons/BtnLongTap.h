#pragma once
// BtnLongTap: raises `longTap` again and again while its button is held: a press counts as
// held once it has lasted longer than pressDurationTime; the first repeat comes 0.5 s later
// and the interval halves its distance to longClickInterval after every repeat. A press ends
// when the pointer comes up or the button is disabled (its screen hides).

#include "engine/reflect/TypeInfo.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

class BtnLongTap : public gh::Component, public gh::IPointerDownHandler, public gh::IPointerUpHandler {
public:
    static constexpr float kFirstInterval = 0.5f;

    float pressDurationTime = 0.1f;
    bool responseOnceByPress = false;  // not read
    float longClickInterval = 0.1f;
    gh::UiEvent<> longTap;
    bool isDown = false;
    bool isPress = false;
    float downTime = 0.0f;
    float _timer = 0.0f;
    float _flagTime = kFirstInterval;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(gh::PointerEventData& data) override;
    void OnPointerUp(gh::PointerEventData& data) override;

    static void Describe(gh::TypeBuilder<BtnLongTap>& t);

private:
    void EndPress();
};
