/*
 * Samples a curve through the scene points once at start, then moves a marker along the samples.
 * Start finds the renderer and calls InitPoint, which gathers positions for GetTrackPoint; that
 * pads the path, evaluates it with Interp and stores the results in lsPoint. Update only reads
 * that list, so it does nothing until samples exist.
 */
#include "src/camera/devtools/DrawBesizerLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void DrawBesizerLine::Start() {
    lineRender = GetComponent<gh::LineRenderer>();
    InitPoint();
}

void DrawBesizerLine::InitPoint() {
    std::vector<gh::Vec3> track;
    for (const gh::Ref<gh::SceneObject>& p : basePoint)
        if (gh::SceneObject* o = p.Get()) track.push_back(o->transform()->position());
    GetTrackPoint(track);
}

std::vector<gh::Vec3> DrawBesizerLine::PathControlPointGenerator(const std::vector<gh::Vec3>& path) {
    const std::size_t n = path.size();
    if (n < 2) return {};
    std::vector<gh::Vec3> padded(n + 2);
    std::copy(path.begin(), path.end(), padded.begin() + 1);
    // Each end is extended by mirroring its neighbour, because a section needs a point on both
    // sides. On one axis, 0, 1, 3 becomes -1, 0, 1, 3, 5.
    padded[0] = path[0] + (path[0] - path[1]);
    padded[n + 1] = path[n - 1] + (path[n - 1] - path[n - 2]);
    if (path[0] == path[n - 1]) {  // a closed path joins smoothly
        padded[0] = path[n - 2];
        padded[n + 1] = path[1];
    }
    return padded;
}

gh::Vec3 DrawBesizerLine::Interp(const std::vector<gh::Vec3>& pos, float t) {
    const int sections = static_cast<int>(pos.size()) - 3;
    if (sections < 1) return pos.empty() ? gh::Vec3() : pos.front();
    // With five padded points there are two sections, so t = 0.75 gives section 1 and u = 0.5. The
    // min keeps t = 1 in the last section with u = 1 instead of reading past the end.
    const int i = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
    const float u = t * static_cast<float>(sections) - static_cast<float>(i);
    const gh::Vec3& a = pos[static_cast<std::size_t>(i)];
    const gh::Vec3& b = pos[static_cast<std::size_t>(i) + 1];
    const gh::Vec3& c = pos[static_cast<std::size_t>(i) + 2];
    const gh::Vec3& d = pos[static_cast<std::size_t>(i) + 3];
    return ((-a + b * 3.0f - c * 3.0f + d) * (u * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
            (-a + c) * u + b * 2.0f) *
           0.5f;
}

void DrawBesizerLine::GetTrackPoint(const std::vector<gh::Vec3>& track) {
    if (track.size() < 2) {
        gh::Log::Warning("DrawBesizerLine: 少于两个控制点, 不画线");
        return;
    }
    const std::vector<gh::Vec3> padded = PathControlPointGenerator(track);
    // Three points at the default baseCount make 150 samples. Since i / count stays below 1, the
    // last sample falls just short of the final point.
    const int count = baseCount * static_cast<int>(track.size());
    gh::LineRenderer* line = lineRender.Get();
    if (line) line->SetPositionCount(count);
    for (int i = 0; i < count; ++i) {
        const gh::Vec3 p = Interp(padded, static_cast<float>(i) / static_cast<float>(count));
        // Without a renderer the points are still collected, so the marker can run along an
        // undrawn line.
        if (line) line->SetPosition(i, p);
        lsPoint.push_back(p);
    }
}

void DrawBesizerLine::Update() {
    if (lsPoint.empty()) return;
    // `length` is an index into the samples and `speed` is samples per second; the min stops the
    // marker at the last one.
    length = std::min(length + gh::Time::deltaTime() * speed, static_cast<float>(lsPoint.size() - 1));
    if (gh::Transform* s = sphere.Get())
        s->localPosition = lsPoint[static_cast<std::size_t>(std::floor(length))];
}

void DrawBesizerLine::Describe(gh::TypeBuilder<DrawBesizerLine>& t) {
    t.Base<gh::Component>()
        .Field("basePoint", &DrawBesizerLine::basePoint)
        .Field("baseCount", &DrawBesizerLine::baseCount)
        .Field("sphere", &DrawBesizerLine::sphere)
        .Field("speed", &DrawBesizerLine::speed);
}
