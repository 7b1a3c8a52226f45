#pragma once
// A plain spinner: turns its object steadily by 100 degrees a second about the world's vertical
// axis, from the angles it starts with. The kept angle stays within 0..360.

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"

class Rotate : public gh::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    gh::Vec3 angle{0.0f, 0.0f, 0.0f};

    void Start() override;
    void Update() override;

    static void Describe(gh::TypeBuilder<Rotate>& t);
};
