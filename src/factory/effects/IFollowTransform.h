#pragma once
// A screen effect that follows a scene object.

#include "engine/core/Transform.h"

class IFollowTransform {
public:
    virtual ~IFollowTransform() = default;
    virtual void SetFollowTransform(gh::Transform* follow) = 0;
};
