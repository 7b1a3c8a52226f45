#pragma once
// The character component of people agents: the walk clip's playback speed.

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

class PlayerCtrl : public gh::Component {
public:
    float ZouSpeed = 1.0f;  // 1 until the speed update sets it, so walk clips never freeze

    void SetWalkSpeed(float speed) { ZouSpeed = speed; }

    static void Describe(gh::TypeBuilder<PlayerCtrl>& t);
};
