#pragma once
// The on-screen test: whether a world point lies inside the main camera's view widened by a
// margin given as a fraction of the screen. Station sounds play only on screen (margin 0),
// station particles and full-rate agent steps need the point within 0.2 of the screen. It
// also hands out the main camera to the screen effects that follow world objects.
//
// A point behind the camera is never on screen, and with no main camera the test answers
// false (logged once until a camera is found again).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/Camera.h"
#include "src/framework/OxSingletonMono.h"

namespace Oxbow {

class OxCamera : public OxSingletonMono<OxCamera> {
public:
    static constexpr std::string_view FullTypeName = "Oxbow.OxCamera";

    // The cached camera while it is alive; otherwise the scene's main camera (tagged
    // "MainCamera"), which is then cached; nullptr when there is none.
    gh::Camera* MainCamera();

    bool IsInMainCamera(const gh::Vec3& worldPos, float offset);
    bool IsInCamera(gh::Camera& camera, const gh::Vec3& worldPos, float offset);

    // The viewport position of the point tested last.
    gh::Vec2 viewPos() const { return _viewPos; }

    static void Describe(gh::TypeBuilder<OxCamera>& t);

    gh::Ref<gh::Camera> mainCamera;

private:
    gh::Vec2 _viewPos;
    bool loggedNoCamera_ = false;
};

}  // namespace Oxbow
