#include "src/camera/CameraTypes.h"

#include "src/camera/CameraCtrlt.h"

void RegisterCameraTypes(gh::TypeRegistry& registry) {
    registry.Register<CameraCtrlt>("CameraCtrlt");
}
