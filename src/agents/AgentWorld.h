#pragma once
// What the agents need of the floors beside and above them, declared here so that the agents never
// include a station, effect, room or screen header. The factory's stations, the effects, the rooms
// and poles implement these on their own components (multiple inheritance: `class MachineBase :
// public gh::Component, public AgentStation`); the agents find them with GetComponent<...>() on the
// object their scene fields name, or, for the scene-wide services, with the finders at the bottom.
//
// Stations of both maps answer through one interface: the first map's MachineBase and the second
// map's IndiaMachineBase. Workers wait for EnableAIProcess (the clip paused at a car body), queues
// weigh more while the station is occupied, and a worker leaving the station resumes its clip.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumInfo.h"

// The pooled world and screen effects; the value names are the pool names.
enum class EffectEnum : std::int32_t {
    CircleProgress = 0,
    MoneyText = 1,
    MoneyBlast = 2,
    AngryNormal = 3,
    InstanceProgress = 4,
};
std::span<const gh::EnumEntry<EffectEnum>> DescribeEnum(EffectEnum*);

// The first map's tutorial events that agents raise at marked points.
enum class GuidStepDesEnum : std::int32_t {
    CarPark = 0,
    Enter = 1,
    GYS = 2,
    Machine = 3,
    CarParkFollow = 4,
};
std::span<const gh::EnumEntry<GuidStepDesEnum>> DescribeEnum(GuidStepDesEnum*);

// A station slot's machine (MachineBase on the first map, IndiaMachineBase on the second), on the
// object that ActionAnimMachine.AnimMachine / ActionAnimMachineIndia.AnimMachineIndia names.
class AgentStation {
public:
    virtual ~AgentStation() = default;
    // EnableAIProcess: the station's clip has paused at a car body and waits for a worker.
    virtual bool AgentEnableAIProcess() const = 0;
    // The occupied text: MachineBase.machineIsOccupied / IndiaMachineBase.machineIsOccupiedState
    // ("已占用" while a car body is appointed to the station, "未占用" otherwise).
    virtual std::string_view AgentOccupiedText() const = 0;
    // A worker leaves: MachineBase.ContinuePlay_M() / IndiaMachineBase.ContinueMachineAnim().
    virtual void AgentContinuePlay() = 0;
    // Plays the station's worker particle when the station is on screen.
    virtual void NPCEffectController() = 0;
};

// A room object's clip (RoomAnimBase: gym apparatus, lounge, wardrobe, door).
class AgentRoomAnim {
public:
    virtual ~AgentRoomAnim() = default;
    virtual void Play() = 0;      // the clip from its start (a clip still running is not restarted)
    virtual void Continue() = 0;  // speed back to 1 after the clip paused itself
};

// The entrance barrier pole (PoleRotate).
class AgentPole {
public:
    virtual ~AgentPole() = default;
    virtual void Open() = 0;
};

// The pooled effects (EffectsManager). Both return the clone still hidden, or nullptr when the
// pool does not exist; the caller starts it through the interfaces below on the clone's components.
class AgentEffects {
public:
    virtual ~AgentEffects() = default;
    virtual gh::SceneObject* ShowWorldUIEffect(gh::Transform* followTransform, EffectEnum effectEnum) = 0;
    virtual gh::SceneObject* ShowWorldParticalEffect(gh::Transform* followTransform, EffectEnum effectEnum,
                                                     bool isFollow) = 0;
};

// The progress ring (UIEffectCircleProgress) on a CircleProgress clone.
class AgentProgressRing {
public:
    virtual ~AgentProgressRing() = default;
    virtual void StartProgress(float circleTime) = 0;
    virtual void UpdateFillTime(float circleTime) = 0;  // keeps the filled fraction
    virtual float AgentFillTime() const = 0;             // fillTime
    virtual void ShowFire() = 0;
    virtual void HideFire() = 0;
    // Grows by one at every StartProgress: a point that started the ring keeps the value it saw and
    // stops retiming the ring once it differs (the ring went back to its pool and serves another point).
    virtual std::uint64_t AgentProgressRun() const = 0;
};

// The world effects (WorldEffectBase and its kinds) on MoneyBlast, AngryNormal, InstanceProgress clones.
class AgentWorldEffect {
public:
    virtual ~AgentWorldEffect() = default;
    virtual void StartEffect(float offset_x, float offset_y, float offset_z, float scale) = 0;
};

// WorldEffectInstanceProgress's grow-in.
class AgentInstanceProgress {
public:
    virtual ~AgentInstanceProgress() = default;
    virtual void StartTween() = 0;
};

// The floating money text (UIEffectMoneyText) on a MoneyText clone.
class AgentMoneyText {
public:
    virtual ~AgentMoneyText() = default;
    virtual void StartMoneyText(const std::string& money) = 0;
};

// The tutorial controller (GuidCtrl), a scene component above the agents' floor.
class AgentGuide {
public:
    virtual ~AgentGuide() = default;
    virtual bool AgentIsGuiding() const = 0;  // isGuiding
    virtual void SetGuidStepDes(GuidStepDesEnum stepDes, gh::Transform* target) = 0;
};

namespace AgentWorld {

// The component implementing I on `object`, or nullptr (no object, or none there).
template <class I>
I* Find(gh::SceneObject* object) {
    return object ? object->GetComponent<I>() : nullptr;
}

// The scene's effects manager and tutorial controller, looked up once and kept while alive; nullptr
// when the scene has none.
AgentEffects* Effects();
AgentGuide* Guide();
// The tutorial runs (false without a tutorial controller).
bool IsGuiding();

}  // namespace AgentWorld
