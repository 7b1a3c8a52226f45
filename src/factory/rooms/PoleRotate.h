#pragma once
// A swinging barrier pole of an entrance. Open swings it up (a left pole to -70 degrees about its
// vertical axis, a right pole to +70) in half a second and closes it 3 seconds after the last
// Open, so a steady stream of agents keeps it open. Close swings it back to the rotation it was
// placed with; a new Open during a running Close stops that swing first.

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/AgentWorld.h"

enum class PoleType : std::int32_t {
    Left = 0,
    Right = 1,
};
std::span<const gh::EnumEntry<PoleType>> DescribeEnum(PoleType*);

class PoleRotate : public gh::Component, public AgentPole {
public:
    static constexpr float kOpenAngle = 70.0f;
    static constexpr float kSwingSeconds = 0.5f;
    static constexpr float kCloseDelay = 3.0f;

    gh::Ref<gh::Transform> Pole;
    PoleType PoleRotateType_ = PoleType::Left;

    void Open() override;
    void Close();

    void Awake() override;

    static void Describe(gh::TypeBuilder<PoleRotate>& t);

private:
    gh::Quat closedRotation_;  // the local rotation it was placed with
};
