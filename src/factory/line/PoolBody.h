#pragma once
// Takes a car body from its pool for a new life on the line: placed, named, parented, shown and
// moving, with the targeting of its last life cleared. Nothing (logged by the pool) when the
// pool does not exist yet.

#include <optional>
#include <string>

#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"

class LineCar;

LineCar* TakePoolBody(const std::string& pool, const gh::Vec3& position,
                      const std::optional<gh::Quat>& rotation, const std::string& name,
                      gh::Transform* parent);
