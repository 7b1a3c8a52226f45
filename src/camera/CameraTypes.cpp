#include "src/camera/CameraTypes.h"

#include "src/camera/CameraCtrlt.h"
#include "src/camera/devtools/DebugManager.h"

void RegisterCameraTypes(gh::TypeRegistry& registry) {
    registry.Register<CameraCtrlt>("CameraCtrlt");
    registry.Register<DebugManager>("DebugManager");
}
