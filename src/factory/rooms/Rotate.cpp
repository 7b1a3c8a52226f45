/*
 * Advances a stored yaw each frame, scaled by frame time, and writes the angles back.
 */
#include "src/factory/rooms/Rotate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Start() {
    angle = transform()->eulerAngles();
}

void Rotate::Update() {
    float y = std::fmod(angle.y + kDegreesPerSecond * gh::Time::deltaTime(), 360.0f);
    // fmod keeps the sign, so a yaw of -30 becomes 330.
    if (y < 0.0f) y += 360.0f;
    angle.y = y;
    transform()->SetEulerAngles(angle);
}

void Rotate::Describe(gh::TypeBuilder<Rotate>& t) {
    t.Base<gh::Component>().Field("angle", &Rotate::angle);
}
