#pragma once
// WorldPainter (inside the SDL front end): draws the world through the main camera. Mesh
// faces are flat-shaded polygons (material colour lit by one fixed light, plus the emission
// colour) in painter's order (far first, by each face's farthest corner); playing particle effects are
// short-lived squares that rise and fade around their object; with labels on, every drawn mesh shows its
// object's name.

#include "engine/backend_sdl/Painter.h"
#include "engine/backend_sdl/TextPainter.h"

namespace gh {

class Camera;

class WorldPainter {
public:
    explicit WorldPainter(TextPainter& text) : text_(text) {}

    // Draws the current engine's world; nothing without a main camera.
    void Draw(const Painter& painter, bool labels);

    // The light's direction (towards the light) and the share of light every face gets.
    static Vec3 LightDirection();
    static constexpr float kAmbient = 0.6f;

private:
    void DrawMeshes(const Painter& painter, const Camera& camera, bool labels);
    void DrawParticles(const Painter& painter, const Camera& camera);
    void DrawLines(const Painter& painter, const Camera& camera);

    TextPainter& text_;
};

}  // namespace gh
