#pragma once
// DrawBesizerLine: a smooth line (uniform Catmull-Rom) through a row of scene points, drawn by
// the object's LineRenderer, with a marker that runs along it. The sampled points go to one list
// shared by every instance (two curves in one scene join into one path for their markers). A
// path of fewer than two points draws nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/world/LineRenderer.h"

class DrawBesizerLine : public gh::Component {
public:
    std::vector<gh::Ref<gh::SceneObject>> basePoint;
    int baseCount = 50;
    static inline std::vector<gh::Vec3> lsPoint;
    gh::Ref<gh::Transform> sphere;
    float speed = 60.0f;
    float length = 0.0f;

    void InitPoint();
    void GetTrackPoint(const std::vector<gh::Vec3>& track);
    static std::vector<gh::Vec3> PathControlPointGenerator(const std::vector<gh::Vec3>& path);
    static gh::Vec3 Interp(const std::vector<gh::Vec3>& pos, float t);

    void Start() override;
    void Update() override;
    static void Describe(gh::TypeBuilder<DrawBesizerLine>& t);

private:
    gh::Ref<gh::LineRenderer> lineRender;
};
