#pragma once
// CameraRig: a developer camera driver around a look point on the floor and a zoom distance.
// The camera sits at the look point plus a view direction times the zoom distance; the view
// tilts with the zoom between the angle the camera has in the scene (furthest) and the angle of
// `zoomedCamAngle` (nearest); the zoom may overshoot its range on a logarithmic spring that
// ZoomDecay pulls back; the look point stays inside look bounds (the map rectangle shrunk by the
// camera's footprint, widened by `cameraOffest` as an orthographic view zooms in). Both the look
// point and the camera glide to their targets with damped smoothing. Driven by the input schemes
// (InputSchemes.h); nothing in the game uses it, it runs in the developer scenes.
//
// CameraInitialState sets a rig's starting zoom and look point on its first frame.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/Camera.h"

struct PointerInfo;

// Orthographic size limits of the developer cameras and the base of the rig's pan widening.
struct TestCamConfig {
    static inline float Max_Camera_Size = 60.0f;
    static inline float Min_Camera_Size = 10.0f;
};

class CameraRig : public gh::Component {
public:
    float lookDampFactor = 0.1f;
    float movementDampFactor = 0.1f;
    float nearestZoom = 15.0f;
    float furthestZoom = 40.0f;
    float maxZoom = 60.0f;
    float zoomLogFactor = 10.0f;
    float zoomRecoverSpeed = 20.0f;
    float floorY = 0.0f;
    gh::Ref<gh::Transform> zoomedCamAngle;
    gh::Rect mapSize{-10.0f, -10.0f, 20.0f, 20.0f};  // y stands for world z
    bool springyZoom = true;
    gh::Ref<gh::Camera> UICamera;
    float cameraOffest = 0.0f;

    // ---- state ----
    gh::Vec3 lookPosition;
    gh::Vec3 currentLookPosition;
    gh::Vec3 cameraPosition;
    gh::Rect lookBounds;
    float zoomDist = 0.0f;
    float rawZoomDist = 0.0f;
    gh::Ref<gh::Transform> trackingObject;
    gh::Plane floorPlane() const { return m_FloorPlane; }
    gh::Camera* cachedCamera() const { return cachedCamera_.Get(); }

    void PanTo(const gh::Vec3& position);
    void PanCamera(const gh::Vec3& panDelta);
    void SetZoom(float newZoom);
    void ZoomCameraRelative(float zoomDelta);
    void ZoomDecay();
    float CalculateZoomRatio() const;
    void StopTracking();
    void TrackObject(gh::Transform* objectToTrack);
    void SmoothTo(const gh::Vec3& position, float speed);
    gh::Ray GetRayForPointer(const PointerInfo& pointer) const;
    gh::Vec3 GetScreenPos(const gh::Vec3& worldPos) const;
    void RecalculateBoundingRect_RuntimeOptimize();
    void RecalculateBoundingRect_Editor();
    // Where a screen point's ray meets the floor.
    bool FloorPoint(gh::Vec2 screen, gh::Vec3& out) const;

    // The creation step (also for code that sets the fields after adding the component).
    virtual void Init();
    void Awake() override { Init(); }
    void Start() override;
    void Update() override;

    static void Describe(gh::TypeBuilder<CameraRig>& t);

protected:
    gh::Vec3 GetToCamVector() const;
    void UpdateCameraOffset();
    gh::Vec3 ClampLook(gh::Vec3 p) const;
    void RecalculateBounds(gh::Transform& t);

    gh::Vec3 m_CurrentLookVelocity;
    gh::Quat m_MinZoomRotation;
    gh::Quat m_MaxZoomRotation;
    gh::Vec3 m_CurrentCamVelocity;
    gh::Plane m_FloorPlane;
    gh::Ref<gh::Camera> cachedCamera_;
    gh::Ref<gh::Transform> _transform;
    gh::Ref<gh::Transform> _audioListener;
};

enum class StartZoomMode { NoChange = 0, FurthestZoom = 1, NearestZoom = 2 };
std::span<const gh::EnumEntry<StartZoomMode>> DescribeEnum(StartZoomMode*);

class CameraInitialState : public gh::Component {
public:
    StartZoomMode startZoomMode = StartZoomMode::NoChange;
    gh::Ref<gh::Transform> initialLookAt;

    void Start() override;
    static void Describe(gh::TypeBuilder<CameraInitialState>& t);
};
