#pragma once
// What the car bodies of both maps share (CarMove on the first map, AssemblyMove on the second):
// a body rolls along its map's path, asks every frame for a free slot of station 1, keeps only
// the registry's answers that lie ahead and suit its stage, is handed to the slot when it comes
// within 1.2 of the trigger point, waits while the station works, and is sold when it runs off
// the end of the built line. A map's body gives its keys and path limit as LineRules and tells
// how its slots read (tag component, occupancy text, clip start).
//
// Fields carry the first map's names; the second map's body lists them under its own names.
// Long frames are split into steps of at most 1 unit of travel, each with the arrival test, so a
// body never rolls past a trigger point unseen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "src/factory/registry/FactoryEnums.h"

class MachineBase;

struct LineRules {
    std::string owner;        // log prefix
    std::string findKey;      // request sent every frame with "machine1"
    std::string triggerKey;   // answer: a trigger point
    std::string appointKey;   // answer: the slot
    int lastPointIndex = 32;  // sold after this path point
    // A fresh body judges its first trigger by the way to its next point, not a stale heading.
    bool faceNextPointWhenFresh = false;
};

// The texts a body reads: moving and stopped at a slot.
inline constexpr std::string_view kCarMoving = "运动";
inline constexpr std::string_view kCarStopped = "停止";

class LineCar : public gh::Component {
public:
    static constexpr float kSpeed = 17.0f;  // units per second
    static constexpr float kArriveDistance = 1.2f;
    static constexpr float kReachDistance = 0.1f;
    static constexpr float kTurnSeconds = 0.01f;
    static constexpr float kMaxStepDistance = 1.0f;

    std::vector<gh::Ref<gh::Transform>> pointList;   // the path (children of "AllMovePoint")
    std::vector<gh::Ref<gh::SceneObject>> partList;  // own children; 0 is the bare body
    gh::Ref<gh::SceneObject> receiveMachine;         // the slot appointed
    gh::Ref<gh::Transform> player;
    gh::Ref<gh::Transform> _transform;
    gh::Ref<gh::SceneObject> triggerPoint;
    int nextPointIndex = 0;
    gh::Ref<gh::Transform> pointRoot;
    ProgressSpeedInSall progressSpeedInSall = ProgressSpeedInSall::Link_1;  // what the sale prices
    std::string state_1;                                                    // the free text
    std::string state_2;                                                    // the occupied text
    std::string isRun;                                                      // moving or stopped
    float dis = 0.0f;
    gh::Ref<gh::Transform> machineMoney;  // last path point handed out as a target
    bool isFrontOfMe = false;

    LineCar();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // One frame's steps in order (also callable one by one).
    void SendFind();
    void RefreshDistance();
    void CheckArrival();
    void MoveTowardsTarget(float dt);
    void TurnTowardsNext();

    // Answers of the registry.
    void TakeTrigger(gh::SceneObject* trigger);
    void TakeSlot(gh::SceneObject* slot);
    bool IsFrontOfMe(gh::SceneObject* trigger);
    bool IsLinkMatchMachineProperty(gh::Transform* slot);

    // The point the body heads for; sells the body past the end of the built line (origin then).
    gh::Vec3 NextPoint();
    void Reset();       // the sale
    void ResetState();  // back to the start of the line for the next life
    // A new life from the pool: cleared targeting, moving.
    void BeginLife();

    // The stage the body accepts next (0 = station 1 .. 9 = all done).
    virtual int AcceptStage() const;
    // The stage after station `station` (1..9) has finished with the body.
    virtual void FinishStation(int station);

protected:
    LineCar(const LineCar&) = default;

    virtual const LineRules& Rules() const = 0;
    // The slot's id (9..44) from its tag component; nothing when it has none.
    virtual std::optional<int> SlotIdOf(gh::SceneObject& slot) const = 0;
    // The occupancy text of the slot's station component for station 1..9 (nullptr: none).
    virtual std::string* SlotOccupancy(gh::SceneObject& slot, int station) = 0;
    // Starts the slot's clip.
    virtual void PlaySlot(gh::SceneObject& slot, int station) = 0;
    // The slot's hand-over key.
    virtual std::string SlotKey(gh::SceneObject& slot) const = 0;
    // Level-end particles and sound, in the map's order.
    virtual void PlayLevelEnd() = 0;
    virtual void ResetStages();
    // A slot was accepted from an answer.
    virtual void OnSlotTaken(gh::SceneObject& /*slot*/) {}

    void TakeLine();
    void LogOnce(std::string_view what, const std::string& line);

private:
    bool fresh_ = true;  // no movement step since the life began
    std::vector<std::string> logged_;
};
