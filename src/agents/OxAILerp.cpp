/*
 * Moves an agent along searched paths and reports its arrival. MoveToPos stores a destination and
 * allows a search; a later Update sends the request, and OnPathComplete takes the result and loads
 * it into the interpolator. Each movement step then advances the distance along that path, works
 * out position and facing, and only afterwards writes them to the transform. The flags canSearch
 * and canSearchAgain decide when a new request may go out, while reachedEndOfPath limits the
 * arrival notice to one per path. Awake has to run before OnEnable, which subscribes to the
 * requester found there, and searching on enable stays off until Start has run.
 */
#include "src/agents/OxAILerp.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sched/Routine.h"
#include "src/agents/routes/TargetBase.h"
#include "src/framework/OxCamera.h"
#include "src/framework/OxMessageT.h"

namespace {
// Remaining distance below which a path counts as finished, and below which there is no old
// movement worth blending from.
constexpr float kEndEpsilon = 0.0001f;
}

// Marks "no destination". The search checks test x alone, so one infinite x is enough to hold back
// searching.
gh::Vec3 OxAILerp::Infinity() {
    const float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, inf};
}

// Members missing from this list start from their header defaults. That matters most for path: a
// copied pointer would be released by two agents though it was claimed once. The destination is
// infinite again and startHasRun false, so a clone does not search before its own Start. A new
// setting has to be added here or clones lose it.
OxAILerp::OxAILerp(const OxAILerp& o)
    : gh::Component(o),
      repathRate(o.repathRate),
      canSearch(o.canSearch),
      canMove(o.canMove),
      speed(o.speed),
      orientation(o.orientation),
      enableRotation(o.enableRotation),
      rotationSpeed(o.rotationSpeed),
      interpolatePathSwitches(o.interpolatePathSwitches),
      switchPathInterpolationSpeed(o.switchPathInterpolationSpeed),
      updatePosition(o.updatePosition),
      updateRotation(o.updateRotation),
      isStopped(o.isStopped),
      AIEnum(o.AIEnum),
      chooseSecondAngry(o.chooseSecondAngry),
      TargetGroupNameList(o.TargetGroupNameList),
      AngryTargetGroupNameList(o.AngryTargetGroupNameList),
      CanReachMultipleTimes(o.CanReachMultipleTimes),
      waitFor1Second(o.waitFor1Second) {}

// Gives back the claim on a path still held when the agent is destroyed.
OxAILerp::~OxAILerp() { ReleasePath(); }

// ---------------------------------------------------------------- life

void OxAILerp::Awake() {
    gh::nav::PathRequester* requester = GetComponent<gh::nav::PathRequester>();
    if (!requester) requester = gameObject()->AddComponent<gh::nav::PathRequester>();
    seeker = gh::Ref<gh::nav::PathRequester>(requester);
    // The callback captures this agent and reads simulatedPosition at call time, so it yields the
    // current place and not the one at set-up. The agent must outlive its use.
    requester->adjustStartPoint = [this] { return simulatedPosition; };
    simulatedPosition = transform()->position();
    simulatedRotation = transform()->rotation();
    _nextPosition = gh::Vec3::zero();
    InitRoute();
    // Animation set-up: the animator, and a car's clip player on its first child.
    animator = gh::Ref<gh::StateAnimator>(GetComponent<gh::StateAnimator>());
    hasAnimator = animator.Get() != nullptr;
    if (AIEnum == ::AIEnum::Car) {
        // The child count is tested first because a car may have no children; CarAnimaion is then
        // empty, and the car animation methods log that once.
        gh::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
        CarAnimaion = gh::Ref<gh::ClipPlayer>(first ? first->gameObject()->GetComponent<gh::ClipPlayer>() : nullptr);
    }
}

void OxAILerp::OnEnable() {
    // The id is kept so that OnDisable can remove exactly this subscription; each enable adds a
    // new one.
    if (gh::nav::PathRequester* r = seeker.Get())
        pathCallback_ = r->AddPathCallback([this](gh::nav::Path* p) { OnPathComplete(p); });
    // On the first enable this does nothing, since startHasRun is still false, and Start calls
    // Init again. On later enables it is this call that restarts the agent.
    Init();
    UpdateNPCSpeed("");
}

void OxAILerp::Start() {
    // Must be set before Init, which returns at once without it.
    startHasRun = true;
    Init();
    InitAnimation();
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::UpdateNPCSpeed),
        Oxbow::OxMessageT::MessageDelegate(this, &OxAILerp::UpdateNPCSpeed), Oxbow::DelegeteType::SINGULAR);
}

void OxAILerp::Init() {
    if (!startHasRun) return;
    // Keeps the agent and its path where they are but makes both previous positions equal, so
    // velocity() starts at zero.
    Teleport(position(), false);
    // Makes the time since the last search infinite, so repathRate cannot delay the first one. The
    // other conditions still apply.
    lastRepath = -std::numeric_limits<float>::infinity();
    if (shouldRecalculatePath()) SearchPath();
}

// Cancels the request and drops the path before unsubscribing. canSearch is left as it was, so an
// agent whose search had already been sent needs a new order, or a direct SearchPath, after it is
// enabled again.
void OxAILerp::OnDisable() {
    ClearPath();
    if (gh::nav::PathRequester* r = seeker.Get()) r->RemovePathCallback(pathCallback_);
    pathCallback_ = 0;
}

// ---------------------------------------------------------------- per frame

void OxAILerp::Update() {
    updateInterval = Oxbow::OxCamera::Instance().IsInMainCamera(_nextPosition, 0.2f) ? 1 : 20;
    // Off screen, the search check is skipped along with the movement, so a new order can wait up
    // to 19 frames. With a frame time of 0.016 s the step is 0.32 s, which at speed 8 is a jump of
    // 2.56 units.
    if (gh::Time::frameCount() % updateInterval != 0) return;
    if (shouldRecalculatePath()) SearchPath();
    if (canMove) {
        gh::Vec3 nextPosition;
        gh::Quat nextRotation;
        MovementUpdate(gh::Time::deltaTime() * static_cast<float>(updateInterval), nextPosition, nextRotation);
        FinalizeMovement(nextPosition, nextRotation);
    }
}

// SearchPath clears both flags. Any point-to-point result sets canSearchAgain, but canSearch
// returns only with a new order or a failed search, so a path that was found is not refreshed
// periodically. repathRate is thus the shortest gap between searches made through this check.
bool OxAILerp::shouldRecalculatePath() const {
    return gh::Time::time() - lastRepath >= repathRate && canSearchAgain && canSearch &&
           !std::isinf(destination.x);
}

// Does not test the flags or repathRate, so direct callers such as Teleport search at once. The
// flags change before StartPath so that a result delivered during that call is not overwritten.
// The destination is read after onSearchPath, which may therefore still change it.
void OxAILerp::SearchPath() {
    if (std::isinf(destination.x)) return;
    if (onSearchPath) onSearchPath();
    lastRepath = gh::Time::time();
    canSearchAgain = false;
    canSearch = false;
    if (gh::nav::PathRequester* r = seeker.Get()) r->StartPath(GetFeetPosition(), destination);
}

void OxAILerp::OnPathComplete(gh::nav::Path* p) {
    if (!p) return;
    if (p->kind != gh::nav::PathKind::PointToPoint) {
        gh::Log::Error("OxAILerp: only point-to-point paths can be followed");
        return;
    }
    canSearchAgain = true;
    // Claimed before the old path is released. From here on the claim is either given back on
    // error or kept in path.
    p->Claim();
    if (p->error) {
        p->Release();
        // A failed search is tried again after repathRate while the agent still has somewhere to go.
        if (!searchFailLogged_) {
            searchFailLogged_ = true;
            gh::Log::Warning("OxAILerp '" + name() + "': no path found; searching again");
        }
        // The old path and interpolator are untouched, so the agent keeps walking what it had.
        // lastRepath dates from the start of the search, so with the default rate the retry comes
        // at least 0.5 s after that. The warning appears once per run of failures.
        canSearch = true;
        return;
    }
    searchFailLogged_ = false;
    // Has to run before ConfigureNewPath, because it reads the position and tangent of the old
    // path from the interpolator.
    if (interpolatePathSwitches) ConfigurePathSwitchInterpolation();
    reachedEndOfPath = false;
    gh::nav::Path* old = path;
    path = p;
    // A single point has no direction to walk in, so the agent's own position is put in front to
    // form a segment.
    if (path->vectorPath.size() == 1) path->vectorPath.insert(path->vectorPath.begin(), GetFeetPosition());
    ConfigureNewPath();
    // Released last, when the interpolator no longer works from the old points.
    if (old) old->Release();
}

// Records where the agent was and the straight stretch it still had to go: with 4 units left along
// +x the vector is (4, 0, 0). Without such a stretch the blend time is infinite, which makes the
// blend test in CalculateNextPosition fail.
void OxAILerp::ConfigurePathSwitchInterpolation() {
    if (interpolator.valid() && interpolator.remainingDistance() >= kEndEpsilon) {
        previousMovementOrigin = interpolator.position();
        previousMovementDirection = interpolator.tangent().normalized() * interpolator.remainingDistance();
        pathSwitchInterpolationTime = 0.0f;
    } else {
        previousMovementOrigin = gh::Vec3::zero();
        previousMovementDirection = gh::Vec3::zero();
        pathSwitchInterpolationTime = std::numeric_limits<float>::infinity();
    }
}

void OxAILerp::ConfigureNewPath() {
    const bool wasValid = interpolator.valid();
    const gh::Vec3 oldTangent = wasValid ? interpolator.tangent() : gh::Vec3::zero();
    interpolator.SetPath(path->vectorPath);
    interpolator.MoveToClosestPoint(GetFeetPosition());
    if (interpolatePathSwitches && switchPathInterpolationSpeed > 0.01f && wasValid) {
        // f is 0 for turns up to 90 degrees and rises to 1 for a full reversal. The start is then
        // moved back by what the agent covers during the blend: 8 * 1 / 5 = 1.6 units at the
        // default settings. The 0.01 limit above keeps the division away from zero.
        const float f = std::fmax(0.0f, -gh::Vec3::Dot(oldTangent.normalized(), interpolator.tangent().normalized()));
        interpolator.SetDistance(interpolator.distance() - speed * f / switchPathInterpolationSpeed);
    }
    // A path the agent already stands at the end of is reached at the next movement step, which
    // gives the arrival notice like any other path.
}

void OxAILerp::MovementUpdate(float dt, gh::Vec3& nextPosition, gh::Quat& nextRotation) {
    if (updatePosition) simulatedPosition = transform()->position();
    if (updateRotation) simulatedRotation = transform()->rotation();
    // Runs before the rotation because it fills _direction. A stopped agent gets a zero time step
    // here but the real one below, so it can still finish turning.
    nextPosition = CalculateNextPosition(isStopped ? 0.0f : dt, _direction);
    nextRotation = enableRotation ? SimulateRotationTowards(_direction, dt) : simulatedRotation;
}

gh::Vec3 OxAILerp::CalculateNextPosition(float dt, gh::Vec3& direction) {
    if (!interpolator.valid()) {
        direction = gh::Vec3::zero();
        return simulatedPosition;
    }
    interpolator.SetDistance(interpolator.distance() + speed * dt);
    if (interpolator.remainingDistance() < kEndEpsilon && !reachedEndOfPath) {
        // Set before the notice so that code run by the target can reset it by clearing the path
        // or teleporting. Without the flag, each later step at the end would notify again.
        reachedEndOfPath = true;
        OnTargetReached();
        if (!interpolator.valid()) {  // the notice cleared the path
            direction = gh::Vec3::zero();
            return simulatedPosition;
        }
    }
    // The scale turns only the facing: at -1 the agent travels the same way but looks backwards.
    direction = interpolator.tangent() * static_cast<float>(RotateDirectionScale_Int);
    pathSwitchInterpolationTime += dt;
    if (interpolatePathSwitches && pathSwitchInterpolationTime * switchPathInterpolationSpeed < 1.0f) {
        // Moves from the old course to the new one over 1 / switchPathInterpolationSpeed seconds,
        // 0.2 s by default. After 0.1 s at speed 8 the old course has advanced 0.8 units and the
        // result lies halfway between the two. The clamp stops the old course at its own end.
        const gh::Vec3 from = previousMovementOrigin +
                              gh::Vec3::ClampMagnitude(previousMovementDirection, speed * pathSwitchInterpolationTime);
        return gh::Vec3::Lerp(from, interpolator.position(), pathSwitchInterpolationTime * switchPathInterpolationSpeed);
    }
    return interpolator.position();
}

gh::Quat OxAILerp::SimulateRotationTowards(const gh::Vec3& direction, float dt) const {
    // Facing ignores the vertical: an agent on a slope stays upright. A zero (or purely vertical)
    // direction keeps the current facing.
    const gh::Vec3 flat{direction.x, 0.0f, direction.z};
    // A look rotation needs a direction with some length, so anything shorter than about a
    // millionth of a unit is ignored.
    if (flat.sqrMagnitude() < 1.0e-12f) return simulatedRotation;
    gh::Quat target;
    if (orientation == OrientationMode::YAxisForward)
        target = gh::Quat::LookRotation(flat, gh::Vec3{0.0f, 0.0f, -1.0f}) * gh::Quat::Euler(90.0f, 0.0f, 0.0f);
    else
        target = gh::Quat::LookRotation(flat, gh::Vec3::up());
    // The fraction is capped at 1 to prevent overshoot. At rotationSpeed 10 a 0.016 s step turns
    // 16 percent of the way, while a 0.32 s off-screen step reaches the target facing at once.
    const float t = std::fmin(1.0f, rotationSpeed * dt);
    return gh::Quat::Slerp(simulatedRotation, target, t);
}

void OxAILerp::FinalizeMovement(const gh::Vec3& nextPosition, const gh::Quat& nextRotation) {
    // The older position must be saved before the next line overwrites it; velocity() uses the
    // pair.
    previousPosition2 = previousPosition1;
    previousPosition1 = simulatedPosition = nextPosition;
    simulatedRotation = nextRotation;
    _nextPosition = nextPosition;
    _nextRotation = nextRotation;
    if (updatePosition) transform()->SetPosition(nextPosition);
    if (updateRotation) transform()->SetRotation(nextRotation);
}

// ---------------------------------------------------------------- orders

void OxAILerp::MoveToPos(const gh::Vec3& pos) {
    // Sends no request itself. If a search is in flight, its result for the former destination is
    // still accepted, and the new search follows once repathRate allows.
    destination = pos;
    canSearch = true;
    PlayCarAnimation();
    PlayAnimation(AnimationEnum::zou);
    if (reverseRotation) StartRoutine(FacingAfterMove(true));
    if (resetRotation) StartRoutine(FacingAfterMove(false));
}

// Rotation was switched off when the turn was requested, so the agent holds its facing until 0.1 s
// after the move order and only then turns with the new sign.
gh::Routine OxAILerp::FacingAfterMove(bool reverse) {
    co_await gh::Wait::Seconds(0.1f);
    enableRotation = true;
    if (reverse) {
        reverseRotation = false;
        RotateDirectionScale_Int = -1;
    } else {
        resetRotation = false;
        RotateDirectionScale_Int = 1;
    }
}

// Only records the wish; the sign changes after the next MoveToPos.
void OxAILerp::ReverseRotateDirection() {
    reverseRotation = true;
    enableRotation = false;
}

void OxAILerp::ResetRotateDirection() {
    resetRotation = true;
    enableRotation = false;
}

void OxAILerp::OnTargetReached() {
    if (TargetBase* t = curTarget.Get()) t->OnReached(this);
}

// Clearing also searches at once, unless there is no destination. With clearPath false the
// interpolator is not touched, so an agent that has a path is put back on it by its next movement
// step.
void OxAILerp::Teleport(const gh::Vec3& pos, bool clearPath) {
    if (clearPath) ClearPath();
    previousPosition1 = previousPosition2 = simulatedPosition = pos;
    if (updatePosition) transform()->SetPosition(pos);
    reachedEndOfPath = false;
    if (clearPath) SearchPath();
}

void OxAILerp::ReleasePath() {
    if (path) {
        gh::nav::Path* p = path;
        // Emptied before the release so that the same claim cannot be given back twice.
        path = nullptr;
        p->Release();
    }
}

void OxAILerp::ClearPath() {
    if (gh::nav::PathRequester* r = seeker.Get()) r->CancelCurrentPathRequest(true);
    reachedEndOfPath = false;
    // The cancelled request may never report back, and without this the agent would wait for it
    // forever.
    canSearchAgain = true;
    ReleasePath();
    interpolator.SetPath(nullptr);
}

// Null clears the path. A path that is already calculated is taken over as if it had just arrived;
// one not yet started is sent to the requester with the same bookkeeping as SearchPath. canSearch
// is not changed, so an automatic search can still replace the given path.
void OxAILerp::SetPath(gh::nav::Path* newPath) {
    gh::nav::PathRequester* r = seeker.Get();
    if (!newPath) {
        ClearPath();
        return;
    }
    if (!r) return;
    if (newPath == r->GetCurrentPath() || newPath->state() == gh::nav::PathState::InProgress) {
        gh::Log::Error("OxAILerp.SetPath: the path is being searched or is already the requester's own");
        return;
    }
    if (newPath->state() == gh::nav::PathState::Returned) {
        r->CancelCurrentPathRequest(true);
        OnPathComplete(newPath);
    } else {
        lastRepath = gh::Time::time();
        canSearchAgain = false;
        r->CancelCurrentPathRequest(true);
        r->StartPath(newPath);
    }
}

// ---------------------------------------------------------------- queries

gh::Vec3 OxAILerp::position() const { return updatePosition ? transform()->position() : simulatedPosition; }

gh::Quat OxAILerp::rotation() const { return updateRotation ? transform()->rotation() : simulatedRotation; }

// Zero also means "no path", so it does not prove arrival; reachedDestination makes that
// distinction.
float OxAILerp::remainingDistance() const {
    return interpolator.valid() ? std::fmax(interpolator.remainingDistance(), 0.0f) : 0.0f;
}

void OxAILerp::SetRemainingDistance(float value) { interpolator.SetRemainingDistance(std::fmax(value, 0.0f)); }

gh::Vec3 OxAILerp::velocity() const {
    const float dt = gh::Time::deltaTime();
    return dt > 0.00001f ? (previousPosition1 - previousPosition2) / dt : gh::Vec3::zero();
}

gh::Vec3 OxAILerp::steeringTarget() const {
    return interpolator.valid() ? interpolator.position() + interpolator.tangent() : simulatedPosition;
}

// A path may end short of the destination, so that gap is added to the remaining distance, without
// the up axis. An end 0.03 units away counts as reached, one 0.2 away does not.
bool OxAILerp::reachedDestination() const {
    if (!reachedEndOfPath || !interpolator.valid()) return false;
    gh::Vec3 d = destination - interpolator.endPoint();
    if (orientation == OrientationMode::YAxisForward)
        d.z = 0.0f;
    else
        d.y = 0.0f;
    return remainingDistance() + d.magnitude() < 0.05f;
}

void OxAILerp::GetRemainingPath(std::vector<gh::Vec3>& buffer, bool& stale) const {
    buffer.clear();
    if (interpolator.valid()) {
        interpolator.GetRemainingPath(buffer);
        // The path's own first point is replaced because the agent can be beside the path, for
        // example during a blend.
        buffer[0] = position();
        stale = false;
    } else {
        buffer.push_back(position());
        stale = true;
    }
}

std::span<const gh::EnumEntry<OrientationMode>> DescribeEnum(OrientationMode*) {
    // Static, so the returned span stays valid after the call.
    static constexpr gh::EnumEntry<OrientationMode> entries[] = {
        GH_ENUM_ENTRY(OrientationMode, ZAxisForward),
        GH_ENUM_ENTRY(OrientationMode, YAxisForward),
    };
    return entries;
}

void CanReachTimes::Describe(gh::TypeBuilder<CanReachTimes>& t) {
    t.Field("TargetGroupOrArea", &CanReachTimes::TargetGroupOrArea).Field("Count", &CanReachTimes::Count);
}

// These names are the link to data and to calls by name. waitFor1Second is copied to clones but
// not listed here.
void OxAILerp::Describe(gh::TypeBuilder<OxAILerp>& t) {
    t.Base<gh::Component>()
        .Field("repathRate", &OxAILerp::repathRate)
        .Field("canSearch", &OxAILerp::canSearch)
        .Field("canMove", &OxAILerp::canMove)
        .Field("speed", &OxAILerp::speed)
        .Field("orientation", &OxAILerp::orientation)
        .Field("enableRotation", &OxAILerp::enableRotation)
        .Field("rotationSpeed", &OxAILerp::rotationSpeed)
        .Field("interpolatePathSwitches", &OxAILerp::interpolatePathSwitches)
        .Field("switchPathInterpolationSpeed", &OxAILerp::switchPathInterpolationSpeed)
        .Field("updatePosition", &OxAILerp::updatePosition)
        .Field("updateRotation", &OxAILerp::updateRotation)
        .Field("isStopped", &OxAILerp::isStopped)
        .Field("AIEnum", &OxAILerp::AIEnum)
        .Field("chooseSecondAngry", &OxAILerp::chooseSecondAngry)
        .Field("TargetGroupNameList", &OxAILerp::TargetGroupNameList)
        .Field("AngryTargetGroupNameList", &OxAILerp::AngryTargetGroupNameList)
        .Field("CanReachMultipleTimes", &OxAILerp::CanReachMultipleTimes)
        .Method("DestroySelf", &OxAILerp::DestroySelf)
        .Method("UpdateNPCSpeed", &OxAILerp::UpdateNPCSpeed);
}
