/*
 * Binds the component classes of the camera code, its input schemes and its developer tools to the
 * text names under which the engine's registry knows them. One function makes the calls in a row
 * on the registry it is handed and keeps no state of its own. The template argument picks the C++
 * type, while the string is the name that scene data has to spell the same way, so a class can be
 * renamed in code as long as its string stays.
 */
#include "src/camera/CameraTypes.h"

#include "src/camera/CameraCtrlt.h"
#include "src/camera/devtools/DebugManager.h"
#include "src/camera/devtools/DrawBesizerLine.h"
#include "src/camera/devtools/TestScripts.h"
#include "src/camera/gesture/CameraManager.h"
#include "src/camera/ortho/CameraK.h"
#include "src/camera/input/InputController.h"
#include "src/camera/input/InputSchemes.h"
#include "src/camera/rig/CameraRig.h"
#include "src/camera/testcams/TestCameras.h"
#include "src/camera/touch/CameraTouchCtrl.h"

// A string edited here no longer matches scenes saved with the old name, although the code still
// compiles.
void RegisterCameraTypes(gh::TypeRegistry& registry) {
    registry.Register<CameraCtrlt>("CameraCtrlt");
    registry.Register<DebugManager>("DebugManager");
    registry.Register<DrawBesizerLine>("DrawBesizerLine");
    registry.Register<TestAddMoney>("TestAddMoney");
    registry.Register<TestGx>("TestGx");
    registry.Register<TestButtonLong>("TestButtonLong");
    registry.Register<TestButtonSay>("TestButtonSay");
    registry.Register<TestClickMachineManager>("TestClickMachineManager");
    registry.Register<TestRigidbody>("TestRigidbody");
    registry.Register<TestSwitchLanguage>("TestSwitchLanguage");
    registry.Register<TestCanvasShow>("TestCanvasShow");
    registry.Register<TestMolven_Mono>("TestMolven_Mono");
    registry.Register<TestUILogic>("TestUILogic");
    registry.Register<TypeEnum>("TypeEnum");
    registry.Register<CameraRig>("CameraRig");
    registry.Register<CameraInitialState>("CameraInitialState");
    registry.Register<InputController>("InputController");
    registry.Register<InputScheme>("InputScheme");
    registry.Register<CameraInputScheme>("CameraInputScheme");
    registry.Register<KeyboardMouseInput>("KeyboardMouseInput");
    registry.Register<FerrydaleKeyboardMouseInput>("FerrydaleKeyboardMouseInput");
    registry.Register<InputSchemeSwitcher>("InputSchemeSwitcher");
    registry.Register<FerrydaleInputSchemeSwitcher>("FerrydaleInputSchemeSwitcher");
    registry.Register<CameraManager>("CameraManager");
    registry.Register<CameraK>("CameraK");
    registry.Register<CamFingerpadK>("CamFingerpadK");
    registry.Register<TestCam2>("TestCam2");
    registry.Register<CameraTouchCtrl>("CameraTouchCtrl");
    registry.Register<CameraMoveSizeManager>("CameraMoveSizeManager");
    // The registered name has a dot where C++ has `::`, so scene data must say Control.TestCam3.
    registry.Register<Control::TestCam3>("Control.TestCam3");
    registry.Register<TestCameraCtrltK>("TestCameraCtrltK");
    registry.Register<TestCAM>("TestCAM");
    registry.Register<CameraInching>("CameraInching");
}
