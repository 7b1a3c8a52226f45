#pragma once
// CameraTouchCtrl: a stand-alone touch camera for the object it sits on. One finger orbits the
// camera about a target point (perspective main camera) or pans it over the ground (orthographic
// main camera); two fingers zoom (the distance to the target, or the orthographic size). The
// first touch after a pause takes the camera's present angles and distance, so what other
// components did to the camera in between stays. CameraMoveSizeManager is an empty component.
// Developer scenes only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"

struct Range {
    float min = 0.0f;
    float max = 0.0f;
    static void Describe(gh::TypeBuilder<Range>& t);
};

struct MouseSettings {
    std::int32_t mouseButtonID = 0;
    float pointerSensitivity = 10.0f;  // degrees per pixel
    float wheelSensitivity = 10.0f;    // zoom rate
    static void Describe(gh::TypeBuilder<MouseSettings>& t);
};

class CameraTouchCtrl : public gh::Component {
public:
    bool canPan = true;
    bool canScale = true;
    MouseSettings mouseSettings;
    Range angleRange{0.0f, 90.0f};
    Range distanceRange{1.0f, 1000.0f};
    gh::Ref<gh::Transform> target;
    gh::Vec2 oldPos1, oldPos2;
    bool m_isSinleFinger = false;
    gh::Vec3 targetPan;
    gh::Vec2 targetAngles, currentAngles;
    float targetDistance = 0.0f, currentDistance = 0.0f;
    bool getCurrentDA = true;
    float damper = 2.0f;

    void Start() override;
    void Update() override;
    static void Describe(gh::TypeBuilder<CameraTouchCtrl>& t);

private:
    void ReadPose();
    bool pinching_ = false;  // the last touch frame had two fingers
};

class CameraMoveSizeManager : public gh::Component {
public:
    static void Describe(gh::TypeBuilder<CameraMoveSizeManager>& t) { t.Base<gh::Component>(); }
};
