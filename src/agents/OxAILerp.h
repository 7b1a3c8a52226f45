#pragma once
// The agent component of every pooled person and vehicle. Movement: given a destination it asks
// its path requester for a path and walks along it at `speed`, turning towards its travel, and
// tells its current target point when it arrives; off screen it steps only every 20th frame with
// a 20-fold time step. Route: an ordered list of group ids it asks for points, an angry route,
// limits on how often it may enter a group or an area, its speed, and its return to the pool.
// Animation: the walk, idle and work states of people and the clip of a car.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/nav/Path.h"
#include "engine/nav/PathInterpolator.h"
#include "engine/nav/PathRequester.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sched/Routine.h"
#include "src/agents/AgentEnums.h"
#include "src/agents/anim/AnimDisplay.h"
#include "src/agents/routes/TargetEnum.h"

class TargetBase;
class TargetGroupBase;
class PlayerCtrl;

// How often the agent may still be given a point of a group or area (set on the template).
struct CanReachTimes {
    std::string TargetGroupOrArea;
    int Count = 0;
    static void Describe(gh::TypeBuilder<CanReachTimes>& t);
};

enum class OrientationMode : std::int32_t {
    ZAxisForward = 0,  // 3D: forward along Z, up along Y
    YAxisForward = 1,  // 2D: forward along Y, up along Z
};
std::span<const gh::EnumEntry<OrientationMode>> DescribeEnum(OrientationMode*);

class OxAILerp : public gh::Component {
public:
    OxAILerp() = default;
    OxAILerp(const OxAILerp& o);  // a clone takes the template's settings and route, nothing in flight
    ~OxAILerp() override;

    // ---- movement settings ----
    float repathRate = 0.5f;
    bool canSearch = true;
    bool canMove = true;
    float speed = 8.0f;
    OrientationMode orientation = OrientationMode::ZAxisForward;
    bool enableRotation = true;
    float rotationSpeed = 10.0f;
    bool interpolatePathSwitches = true;
    float switchPathInterpolationSpeed = 5.0f;
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;

    // ---- movement state ----
    gh::Vec3 destination = Infinity();
    bool reachedEndOfPath = false;
    std::function<void()> onSearchPath;
    gh::Ref<gh::nav::PathRequester> seeker;
    float lastRepath = -9999.0f;
    gh::nav::Path* path = nullptr;  // claimed while held
    bool canSearchAgain = true;
    gh::Vec3 previousMovementOrigin;
    gh::Vec3 previousMovementDirection;
    float pathSwitchInterpolationTime = 0.0f;
    gh::nav::PathInterpolator interpolator;
    bool startHasRun = false;
    gh::Vec3 previousPosition1;
    gh::Vec3 previousPosition2;
    gh::Vec3 simulatedPosition;
    gh::Quat simulatedRotation;
    gh::Vec3 _nextPosition;
    gh::Quat _nextRotation;
    int updateInterval = 1;
    gh::Vec3 _direction;
    int RotateDirectionScale_Int = 1;
    bool reverseRotation = false;
    bool resetRotation = false;

    // ---- route ----
    ::AIEnum AIEnum = ::AIEnum::TestCar;
    int SkinIndex = 1;
    AIStateEnum AIState = AIStateEnum::Waiting;
    int QueueIndex = -1;
    bool chooseSecondAngry = false;
    std::vector<std::string> TargetGroupNameList;
    std::vector<std::string> AngryTargetGroupNameList;
    std::vector<CanReachTimes> CanReachMultipleTimes;
    std::vector<TargetEnum> TargetGroupList;
    std::vector<TargetEnum> AngryTargetGroupList;
    std::map<TargetEnum, int> CanReachMultipleTimesDic;
    std::map<TargetEnum, int> OriginCanReachMultipleTimesDic;
    int curTargetGroupIndex = 0;
    int curAngryTargetGroupIndex = 0;
    gh::Ref<TargetBase> curTarget;

    // ---- animation ----
    gh::Ref<gh::StateAnimator> animator;
    bool hasAnimator = false;
    std::shared_ptr<PlayerState> playerState;
    std::shared_ptr<AnimDisplayManager> animDisplayManager;
    gh::Ref<gh::ClipPlayer> CarAnimaion;
    float waitFor1Second = 0.2f;
    gh::Ref<PlayerCtrl> playerCtrl;

    static gh::Vec3 Infinity();

    // ---- movement ----
    void MoveToPos(const gh::Vec3& position);
    void ReverseRotateDirection();
    void ResetRotateDirection();
    void OnTargetReached();
    void Teleport(const gh::Vec3& position, bool clearPath = true);
    void SearchPath();
    void ForceSearchPath() { SearchPath(); }
    void ClearPath();
    void SetPath(gh::nav::Path* newPath);
    bool shouldRecalculatePath() const;

    gh::Vec3 position() const;
    gh::Quat rotation() const;
    gh::Vec3 GetFeetPosition() const { return position(); }
    float maxSpeed() const { return speed; }
    bool hasPath() const { return interpolator.valid(); }
    bool pathPending() const { return !canSearchAgain; }
    float remainingDistance() const;
    void SetRemainingDistance(float value);
    gh::Vec3 velocity() const;
    gh::Vec3 desiredVelocity() const { return velocity(); }
    gh::Vec3 steeringTarget() const;
    bool reachedDestination() const;
    void GetRemainingPath(std::vector<gh::Vec3>& buffer, bool& stale) const;
    float radius() const { return 0.0f; }
    float height() const { return 0.0f; }

    // One movement step: the next position and rotation, not yet applied.
    void MovementUpdate(float dt, gh::Vec3& nextPosition, gh::Quat& nextRotation);
    void FinalizeMovement(const gh::Vec3& nextPosition, const gh::Quat& nextRotation);
    gh::Vec3 CalculateNextPosition(float dt, gh::Vec3& direction);
    gh::Quat SimulateRotationTowards(const gh::Vec3& direction, float dt) const;
    void OnPathComplete(gh::nav::Path* p);

    // ---- route ----
    void MoveToNextTarget(bool isFirst);
    TargetBase* GetNextTarget();
    void MoveToAngryTarget();
    TargetBase* GetNextAngryTarget();
    void ResetTargetGroupIndex();
    void AddReachCount(TargetEnum id);
    // Whether a route step into group g could still hand this agent a point: neither g's own
    // entries nor those of the area g lies in are used up.
    bool MayEnter(const TargetGroupBase& g) const;
    int GetReachCount(TargetEnum id) const;
    void UpdateNPCSpeed(const std::string& text);
    void DestroySelf();
    // A freshly spawned agent whose first group had nothing to give asks again every second; after
    // `giveUpAfter` seconds it goes back to its pool (logged).
    void RetryFirstStepIfWaiting(float giveUpAfter = 60.0f);
    // Makes `id` the agent's next route step. Steps already walked are dropped first, so the route
    // does not grow without bound; the steps still ahead are unchanged.
    void InsertNextGroup(TargetEnum id);
    TargetBase* CurTarget() const;
    void SetCurTarget(TargetBase* target);

    // ---- animation ----
    void PlayAnimation(AnimationEnum value);
    void PlayAnimationDaiji();
    void PlayAnimatorByTrigger(const std::string& trigger);
    void PlayCarAnimation();
    void StopCarAnimation();
    PlayerCtrl* PlayerController();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(gh::TypeBuilder<OxAILerp>& t);

private:
    void Init();
    void ConfigurePathSwitchInterpolation();
    void ConfigureNewPath();
    void InitRoute();
    void InitAnimation();
    void ReleasePath();
    bool LimitUsedUp(TargetEnum id) const;
    gh::Routine FacingAfterMove(bool reverse);
    gh::Routine StopCarAfterWait();
    gh::Routine DestroyNextFrame();
    gh::Routine RetryFirstStep(float giveUpAfter);

    gh::nav::PathRequester::CallbackId pathCallback_ = 0;
    bool searchFailLogged_ = false;
    bool noPlayerCtrlLogged_ = false;
    bool noCarClipLogged_ = false;
    bool noNpcSpeedHubLogged_ = false;
};
