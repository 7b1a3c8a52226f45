#pragma once
// Input schemes: components that turn the InputController's events and the keyboard into moves
// of a CameraRig. KeyboardMouseInput is the desktop scheme (keys, screen-edge pan, right-button
// drag pan, wheel zoom, middle-button centring); FerrydaleKeyboardMouseInput the scheme for
// fingers and mouse alike (floor-locked drag pan with a flick glide, pinch and wheel zoom, keys).
// A scheme subscribes while enabled. InputSchemeSwitcher enables the default scheme of its object
// at creation; FerrydaleInputSchemeSwitcher leaves the schemes as the scene sets them. The
// developer keys (arrows, W A S D) and the right-button pan act only with the developer switch on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "src/camera/input/InputController.h"
#include "src/camera/rig/CameraRig.h"

class InputScheme : public gh::Component {
public:
    virtual bool shouldActivate() const = 0;
    virtual bool isDefault() const { return true; }
    virtual void Activate(InputScheme* previousScheme);
    virtual void Deactivate(InputScheme* nextScheme);
    static void Describe(gh::TypeBuilder<InputScheme>& t);

protected:
    InputScheme() = default;
    InputScheme(const InputScheme&) = default;
};

class CameraInputScheme : public InputScheme {
public:
    gh::Ref<CameraRig> cameraRig;
    float nearZoomPanSpeedModifier = 0.2f;

    float GetPanSpeedForZoomLevel() const;
    void PanWithScreenCoordinates(gh::Vec2 screenPos, float threshold, float panSpeed);
    static void Describe(gh::TypeBuilder<CameraInputScheme>& t);

protected:
    CameraInputScheme() = default;
    CameraInputScheme(const CameraInputScheme&) = default;
    void KeyboardPan(float panSpeed);
};

class KeyboardMouseInput : public CameraInputScheme {
public:
    float screenPanThreshold = 40.0f;
    float mouseEdgePanSpeed = 30.0f;
    float mouseRmbPanSpeed = 15.0f;

    bool shouldActivate() const override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    virtual void OnDrag(const PointerHandle& pointer);
    virtual void OnWheel(const WheelInfo& wheel);
    virtual void OnPress(const PointerHandle& pointer);

    static void Describe(gh::TypeBuilder<KeyboardMouseInput>& t);

protected:
    void Unsubscribe();
    struct Subscription {
        int kind;  // which event
        std::uint64_t id;
    };
    std::vector<Subscription> subscriptions_;
    gh::Ref<InputController> subscribedTo_;
};

class FerrydaleKeyboardMouseInput : public KeyboardMouseInput {
public:
    static constexpr float k_FlickFactor = 0.8f;

    bool shouldActivate() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDrag(const PointerHandle& pointer) override;
    virtual void OnRelease(const PointerHandle& pointer);
    virtual void OnPinch(const PinchInfo& pinch);
    void PanCamera(const gh::Vec3& panAmount);
    void DoPinchZoom(const PinchInfo& pinch);

    bool flicking() const { return m_Flick; }
    const PointerHandle& pointer() const { return m_Pointer; }

    static void Describe(gh::TypeBuilder<FerrydaleKeyboardMouseInput>& t);

private:
    PointerHandle m_Pointer;
    bool m_Flick = false;
};

class InputSchemeSwitcher : public gh::Component {
public:
    void Awake() override { Init(); }
    virtual void Init();
    static void Describe(gh::TypeBuilder<InputSchemeSwitcher>& t);

    InputScheme* currentScheme() const { return m_CurrentScheme.Get(); }

protected:
    std::vector<gh::Ref<InputScheme>> m_InputSchemes;
    gh::Ref<InputScheme> m_DefaultScheme;
    gh::Ref<InputScheme> m_CurrentScheme;
};

class FerrydaleInputSchemeSwitcher : public InputSchemeSwitcher {
public:
    void Init() override {}
    static void Describe(gh::TypeBuilder<FerrydaleInputSchemeSwitcher>& t);
};
