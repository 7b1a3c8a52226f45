#pragma once
// Clip-driven room props: gym apparatus, the wardrobe and its door, the barrier gate of the
// secondary entrance. Agents call Play when they arrive (a clip that is still running runs on; one
// that has stopped or ended starts from its beginning) and Continue when they leave; the clips'
// own events may pause, resume or reverse them. Each member names its clip on its first frame.
// An empty clip name drives nothing.

#include <cstdint>
#include <span>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/AgentWorld.h"

class RoomAnimBase : public gh::Component, public AgentRoomAnim {
public:
    gh::Ref<gh::ClipPlayer> animation_;
    std::string animName;
    bool isFirst = true;

    virtual void Init(const std::string& name) { animName = name; }
    void Play() override;
    // Runs the clip backwards from where it stands.
    virtual void BackPlay();
    virtual void Pause();
    // Pauses the first time only.
    virtual void PauseFirst();
    void Continue() override;

    void Awake() override;

    static void Describe(gh::TypeBuilder<RoomAnimBase>& t);

protected:
    // The clip's speed, when there is a clip player and a clip name.
    void SetSpeed(float speed);
};

enum class FitnessAnimEnum : std::int32_t {
    First = 0,
    Second = 1,
};
std::span<const gh::EnumEntry<FitnessAnimEnum>> DescribeEnum(FitnessAnimEnum*);

// The apparatus of the first gym room: "Fitness1" or "Fitness2".
class FitnessRoomAnim : public RoomAnimBase {
public:
    FitnessAnimEnum FitnessAnimType = FitnessAnimEnum::First;
    void Start() override { Init(FitnessAnimType == FitnessAnimEnum::First ? "Fitness1" : "Fitness2"); }
    static void Describe(gh::TypeBuilder<FitnessRoomAnim>& t);
};

// The apparatus of the second gym room: no clip of its own.
class SecondFitnessRoom : public RoomAnimBase {
public:
    void Start() override { Init(""); }
    static void Describe(gh::TypeBuilder<SecondFitnessRoom>& t) { t.Base<RoomAnimBase>(); }
};

// The barrier gate of the secondary entrance.
class SecondaryEntranceAnim : public RoomAnimBase {
public:
    void Start() override { Init("zhamen"); }
    static void Describe(gh::TypeBuilder<SecondaryEntranceAnim>& t) { t.Base<RoomAnimBase>(); }
};

class WardrobeBase : public RoomAnimBase {
public:
    void Start() override { Init("OAndCWardrobe"); }
    static void Describe(gh::TypeBuilder<WardrobeBase>& t) { t.Base<RoomAnimBase>(); }
};

class WardrobeDoorAnim : public RoomAnimBase {
public:
    void Start() override { Init("OAndCDoorChangeType"); }
    static void Describe(gh::TypeBuilder<WardrobeDoorAnim>& t) { t.Base<RoomAnimBase>(); }
};
