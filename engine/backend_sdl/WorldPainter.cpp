#include "engine/backend_sdl/WorldPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/backend_sdl/UnitMeshes.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"

namespace gh {

namespace {

constexpr int kParticlesPerEffect = 12;
constexpr float kParticleSize = 0.25f;  // world units
constexpr int kLabelSize = 20;          // screen pixels

struct Face {
    float farthest = 0.0f;  // depth of its farthest corner
    float depth = 0.0f;     // mean depth of its corners
    std::vector<SDL_FPoint> points;
    SDL_Color color{};
};

Color Shade(const Material& m, const Vec3& normal) {
    float light =
        WorldPainter::kAmbient +
        (1.0f - WorldPainter::kAmbient) * std::max(0.0f, Vec3::Dot(normal, WorldPainter::LightDirection()));
    return {m.color.r * light + m.emissionColor.r, m.color.g * light + m.emissionColor.g,
            m.color.b * light + m.emissionColor.b, m.color.a};
}

// 0..1 from an integer, the same every frame.
float Hash01(int i, int salt) {
    unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

}  // namespace

Vec3 WorldPainter::LightDirection() {
    static const Vec3 kLight = Vec3(0.3f, 1.0f, -0.5f).normalized();
    return kLight;
}

void WorldPainter::Draw(const Painter& painter, bool labels) {
    Camera* camera = Camera::main();
    if (!camera) return;
    DrawMeshes(painter, *camera, labels);
    DrawLines(painter, *camera);
    DrawParticles(painter, *camera);
}

// Line renderers as flat strips on top of the meshes, `width` world units wide.
void WorldPainter::DrawLines(const Painter& painter, const Camera& camera) {
    const Vec3 across = camera.transform()->right();
    for (LineRenderer* line : Object::FindObjectsOfType<LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
        const SDL_Color color = ToSdlColor(line->color);
        const std::vector<Vec3>& pts = line->positions();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec3 a = camera.WorldToScreenPoint(pts[i]);
            const Vec3 b = camera.WorldToScreenPoint(pts[i + 1]);
            if (a.z < camera.nearClipPlane || b.z < camera.nearClipPlane) continue;
            const float half =
                0.5f * (camera.WorldToScreenPoint(pts[i] + across * line->width).xy() - a.xy()).magnitude();
            Vec2 d = b.xy() - a.xy();
            if (d.sqrMagnitude() <= 0.0f) continue;
            d = d.normalized();
            const Vec2 n{-d.y * half, d.x * half};
            painter.Fan({painter.Out(a.xy() + n), painter.Out(b.xy() + n), painter.Out(b.xy() - n),
                         painter.Out(a.xy() - n)},
                        color);
        }
    }
}

void WorldPainter::DrawMeshes(const Painter& painter, const Camera& camera, bool labels) {
    const Transform& eye = *camera.transform();
    const Vec3 eyePos = eye.position();
    const Vec3 forward = eye.forward();
    std::vector<Face> faces;
    std::vector<MeshRenderer*> drawn;
    static const Material kDefaultMaterial;
    for (MeshRenderer* mr : Object::FindObjectsOfType<MeshRenderer>()) {
        if (!mr->isActiveAndEnabled()) continue;
        const Material& material = mr->sharedMaterial() ? *mr->sharedMaterial() : kDefaultMaterial;
        const UnitMesh& mesh = UnitMeshOf(mr->mesh);
        const Transform& t = *mr->transform();
        bool any = false;
        for (const MeshFace& f : mesh.faces) {
            std::vector<Vec3> world;
            world.reserve(f.points.size());
            Vec3 centre;
            for (const Vec3& p : f.points) {
                world.push_back(t.TransformPoint(p));
                centre = centre + world.back();
            }
            centre = centre / static_cast<float>(world.size());
            Vec3 n = Vec3::Cross(world[1] - world[0], world[2] - world[0]);
            if (n.sqrMagnitude() < 1e-12f) continue;
            n = n.normalized();
            Vec3 view = camera.orthographic ? forward : centre - eyePos;
            if (Vec3::Dot(n, view) >= 0.0f) {
                if (!mesh.doubleSided) continue;
                n = -n;
            }
            Face face;
            bool visible = true;
            for (const Vec3& p : world) {
                Vec3 s = camera.WorldToScreenPoint(p);
                if (s.z < camera.nearClipPlane || s.z > camera.farClipPlane) {
                    visible = false;
                    break;
                }
                face.depth += s.z;
                face.farthest = std::max(face.farthest, s.z);
                face.points.push_back(painter.Out(s.xy()));
            }
            if (!visible) continue;
            face.depth /= static_cast<float>(world.size());
            face.color = ToSdlColor(Shade(material, n));
            faces.push_back(std::move(face));
            any = true;
        }
        if (any) drawn.push_back(mr);
    }
    // Far first, by each face's farthest corner: a large floor goes under what stands on it
    // even where its middle lies nearer than their faces.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        return a.farthest != b.farthest ? a.farthest > b.farthest : a.depth > b.depth;
    });
    for (const Face& f : faces) painter.Fan(f.points, f.color);

    if (!labels || !text_.hasFont()) return;
    for (MeshRenderer* mr : drawn) {
        Vec3 s = camera.WorldToScreenPoint(mr->transform()->position());
        SDL_FPoint at = painter.Out(s.xy());
        TextBox box;
        float w = 400.0f * painter.map.scale;
        float h = 40.0f * painter.map.scale;
        box.box = {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
        box.pixelSize = std::max(1, static_cast<int>(std::lround(kLabelSize * painter.map.scale)));
        box.alignment = TextAnchor::MiddleCenter;
        box.wrap = false;
        text_.Draw({TextRun{mr->gameObject()->name, false, Color::white()}}, box);
    }
}

void WorldPainter::DrawParticles(const Painter& painter, const Camera& camera) {
    const Vec3 up = camera.transform()->up();
    for (ParticleSystem* ps : Object::FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || !ps->IsAlive()) continue;
        const float life = std::max(0.05f, ps->startLifetime);
        const Vec3 origin = ps->transform()->position();
        const float scale = ps->transform()->lossyScale().x;
        for (int i = 0; i < kParticlesPerEffect; ++i) {
            // Each particle is born again every lifetime, at its own phase.
            float age = std::fmod(ps->time() / life + static_cast<float>(i) / kParticlesPerEffect, 1.0f);
            if (age < 0.0f) age += 1.0f;
            if (!ps->isEmitting() && age < 0.5f) continue;  // stopped: only the older ones fade out
            float angle = Hash01(i, 1) * 2.0f * std::numbers::pi_v<float>;
            float spread = (0.3f + 0.7f * Hash01(i, 2)) * age * scale;
            Vec3 p = origin + Vec3(std::cos(angle) * spread, age * 1.5f * scale, std::sin(angle) * spread);
            Vec3 s0 = camera.WorldToScreenPoint(p);
            Vec3 s1 = camera.WorldToScreenPoint(p + up * (kParticleSize * scale));
            if (s0.z < camera.nearClipPlane) continue;
            float half = std::max(1.0f, (s1.xy() - s0.xy()).magnitude() * 0.5f * (1.0f - 0.5f * age));
            SDL_FPoint c = painter.Out(s0.xy());
            float hp = half * painter.map.scale;
            Color col = ps->startColor;
            col.a *= 1.0f - age;
            painter.Fan(
                {{c.x - hp, c.y - hp}, {c.x + hp, c.y - hp}, {c.x + hp, c.y + hp}, {c.x - hp, c.y + hp}},
                ToSdlColor(col));
        }
    }
}

}  // namespace gh
