#include "src/framework/OxCamera.h"

#include "engine/core/Log.h"

namespace Oxbow {

gh::Camera* OxCamera::MainCamera() {
    if (gh::Camera* cached = mainCamera.Get()) return cached;
    mainCamera = gh::Ref<gh::Camera>(gh::Camera::main());
    return mainCamera.Get();
}

bool OxCamera::IsInMainCamera(const gh::Vec3& worldPos, float offset) {
    gh::Camera* camera = MainCamera();
    if (!camera) {
        if (!loggedNoCamera_) {
            gh::Log::Warning("OxCamera: no main camera in the scene; points count as off screen");
            loggedNoCamera_ = true;
        }
        return false;
    }
    loggedNoCamera_ = false;
    return IsInCamera(*camera, worldPos, offset);
}

bool OxCamera::IsInCamera(gh::Camera& camera, const gh::Vec3& worldPos, float offset) {
    gh::Vec3 vp = camera.WorldToViewportPoint(worldPos);
    _viewPos = vp.xy();
    if (vp.z <= 0.0f) return false;  // behind the camera (a projection there is mirrored)
    return vp.x >= -offset && vp.x <= 1.0f + offset && vp.y >= -offset && vp.y <= 1.0f + offset;
}

void OxCamera::Describe(gh::TypeBuilder<OxCamera>& t) {
    t.Base<gh::Component>().Field("mainCamera", &OxCamera::mainCamera);
}

}  // namespace Oxbow
