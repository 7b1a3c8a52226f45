/*
 * Drives a car body from its start on the path to its sale. Each step asks for a slot, measures
 * the distance to the trigger point, hands the body over if it has arrived, and otherwise moves it
 * on. Answers come in through TakeTrigger and then TakeSlot, which relies on the verdict the
 * former left in isFrontOfMe. A stopped body moves again after FinishStation. NextPoint both gives
 * the target and makes the sale, so its callers must check afterwards that the body is still
 * active.
 */
#include "src/factory/line/LineCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "src/factory/line/SaleText.h"
#include "src/factory/stations/MachineBase.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxPool.h"
#include "src/state/RuleManager.h"

namespace {

std::string StationTag(int station) {
    return "machine" + std::to_string(station);
}

}  // namespace

LineCar::LineCar() : state_1(kSlotFree), state_2(kSlotOccupied), isRun(kCarMoving) {}

// Finds the path and the body's own parts, then registers for the trigger and slot answers.
void LineCar::Awake() {
    player = transform();
    _transform = transform();
    TakeLine();
    partList.clear();
    for (int i = 0; i < transform()->childCount(); ++i)
        partList.emplace_back(transform()->GetChild(i)->gameObject());
    // StartInit: at the start of the line, listening for the registry's answers.
    progressSpeedInSall = ProgressSpeedInSall::Link_1;
    nextPointIndex = 0;
    ResetStages();
    Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
    bus.RegisterEvent_M(Rules().triggerKey,
                        Oxbow::OxMessageT::MessageDelegateCar(this, &LineCar::TakeTrigger),
                        Oxbow::DelegeteType::SINGULAR);
    bus.RegisterEvent_M(Rules().appointKey, Oxbow::OxMessageT::MessageDelegateCar(this, &LineCar::TakeSlot),
                        Oxbow::DelegeteType::SINGULAR);
}

void LineCar::OnEnable() {
    if (pointList.empty()) TakeLine();  // made while the map's path was not there yet
}

// Child order under the tagged root is the order of travel, since nextPointIndex counts through
// this list. Without a root the list stays empty, and OnEnable tries again.
void LineCar::TakeLine() {
    gh::SceneObject* root = gh::SceneObject::FindWithTag("AllMovePoint");
    pointRoot = root ? root->transform() : nullptr;
    pointList.clear();
    if (!root) return;
    for (int i = 0; i < root->transform()->childCount(); ++i)
        pointList.emplace_back(root->transform()->GetChild(i));
}

void LineCar::Update() {
    const float dt = gh::Time::deltaTime();
    const bool moving = isRun == kCarMoving;
    // At 17 units per second a frame of 0.1 s covers 1.7 units, so it is split into 2 steps of
    // 0.85. A stopped body needs one step, and a zero-length frame still gets one.
    const int steps = moving ? std::max(1, static_cast<int>(std::ceil(kSpeed * dt / kMaxStepDistance))) : 1;
    const float stepDt = dt / static_cast<float>(steps);
    // A sale inside the loop switches the body off, and the remaining steps must not run on it.
    for (int i = 0; i < steps && gameObject()->activeInHierarchy(); ++i) {
        SendFind();
        RefreshDistance();
        CheckArrival();
        MoveTowardsTarget(stepDt);
    }
    // Turning once per frame is enough, so it stays outside the steps.
    if (gameObject()->activeInHierarchy() && isRun == kCarMoving) TurnTowardsNext();
}

// Asks for station 1 whatever the body's stage, so the stage filter in TakeTrigger has to sort the
// answers.
void LineCar::SendFind() {
    Oxbow::OxMessageT::Instance().SendMessage_M(Rules().findKey, "machine1");
}

// Without a trigger point the old distance stays.
void LineCar::RefreshDistance() {
    if (gh::SceneObject* t = triggerPoint.Get())
        dis = gh::Vec3::Distance(transform()->position(), t->transform()->position());
}

// The trigger is ahead when the vector from it to the body points against the heading. With the
// body at z 0 facing +z and a trigger at z 5, the product is -5, so it is ahead; exactly level
// gives 0 and is not.
bool LineCar::IsFrontOfMe(gh::SceneObject* trigger) {
    if (!trigger) return false;
    gh::Vec3 facing = transform()->forward();
    if (fresh_ && Rules().faceNextPointWhenFresh && nextPointIndex >= 0 &&
        nextPointIndex < static_cast<int>(pointList.size()))
        if (gh::Transform* next = pointList[static_cast<std::size_t>(nextPointIndex)].Get()) {
            // A body standing on its next point has no direction to take from it, so the current
            // heading is kept.
            gh::Vec3 way = next->position() - transform()->position();
            if (way.magnitude() > 1.0e-4f) facing = way.normalized();
        }
    const gh::Vec3 fromTrigger = transform()->position() - trigger->transform()->position();
    return gh::Vec3::Dot(facing, fromTrigger) < 0.0f;
}

// Each stage owns four slot ids: stage 0 takes 9 to 12, stage 1 takes 13 to 16 and stage 8 takes
// 41 to 44. At stage 9 no slot matches.
bool LineCar::IsLinkMatchMachineProperty(gh::Transform* slot) {
    if (!slot) return false;
    std::optional<int> d = SlotIdOf(*slot->gameObject());
    const int k = AcceptStage();
    if (!d || k < 0 || k > 8) return false;
    return *d >= 9 + 4 * k && *d <= 12 + 4 * k;
}

void LineCar::TakeTrigger(gh::SceneObject* trigger) {
    if (!trigger || !gameObject()->activeInHierarchy()) return;  // a pooled body waits for its next life
    // Both tests are pure; the cheap stage test goes first so that the world poses are worked out
    // only for the few bodies the slot suits (every station's look-ahead reaches every body).
    isFrontOfMe = IsLinkMatchMachineProperty(trigger->transform()->parent()) && IsFrontOfMe(trigger);
    // The first trigger is stored even when it does not suit, which gives RefreshDistance
    // something to measure. Later ones replace it only when they suit and lie ahead.
    if (!triggerPoint || isFrontOfMe) triggerPoint = trigger;
}

// Accepts a slot only if the latest trigger was found suitable, so the trigger answer has to come
// before its slot answer.
void LineCar::TakeSlot(gh::SceneObject* slot) {
    if (!slot || !gameObject()->activeInHierarchy() || !isFrontOfMe) return;
    receiveMachine = slot;
    OnSlotTaken(*slot);
}

// Hands the body over when the appointed slot belongs to the next station, the trigger is closer
// than 1.2 and the slot is free. At stage 0 the slot's tag must be "machine1".
void LineCar::CheckArrival() {
    gh::SceneObject* slot = receiveMachine.Get();
    if (!slot) return;
    const int stage = AcceptStage();
    if (stage < 0 || stage > 8) return;
    const int station = stage + 1;
    if (slot->tag != StationTag(station) || !(dis < kArriveDistance)) return;
    std::string* occupancy = SlotOccupancy(*slot, station);
    if (!occupancy) {
        LogOnce("slot-" + slot->name, Rules().owner + ": slot '" + slot->name + "' has no station " +
                                          std::to_string(station) + " component; not handed over");
        return;
    }
    // A slot taken meanwhile is left alone, and the body keeps rolling.
    if (*occupancy != state_1) return;
    // Stopping here also makes MoveTowardsTarget do nothing in the rest of this step.
    isRun = std::string(kCarStopped);
    Oxbow::OxMessageT::Instance().SendMessage_M(SlotKey(*slot), gameObject());
    *occupancy = state_2;
    PlaySlot(*slot, station);
}

// Sells the body when the index is past the limit, the path is too short or the point is inactive,
// which marks the end of the built line. The zero vector is then no target.
gh::Vec3 LineCar::NextPoint() {
    // A body already sold this frame (back in its pool) is sold no more.
    if (!gameObject()->activeSelf()) return gh::Vec3::zero();
    // With a limit of 32 and 20 points, last is 19, so index 20 takes the short-path sale below.
    // An empty path gives -1 and sells at index 0.
    const int last = std::min(Rules().lastPointIndex, static_cast<int>(pointList.size()) - 1);
    if (nextPointIndex > Rules().lastPointIndex || nextPointIndex < 0) {
        // Reset has to come first, because it prices the stage that ResetState sets back to the
        // start.
        Reset();
        ResetState();
        return gh::Vec3::zero();
    }
    if (nextPointIndex > last) {
        LogOnce("short-path", Rules().owner + ": the path has " + std::to_string(pointList.size()) +
                                  " points, fewer than the line needs (" +
                                  std::to_string(Rules().lastPointIndex + 1) +
                                  "); the line ends at its last point");
        Reset();
        ResetState();
        return gh::Vec3::zero();
    }
    gh::Transform* point = pointList[static_cast<std::size_t>(nextPointIndex)].Get();
    if (point && point->gameObject()->activeInHierarchy()) {
        // Remembered so that the sale can show its text over the last point that was still active.
        machineMoney = point;
        return point->position();
    }
    Reset();
    ResetState();
    return gh::Vec3::zero();
}

void LineCar::MoveTowardsTarget(float dt) {
    if (isRun != kCarMoving) return;
    gh::Vec3 target = NextPoint();
    // After a sale the target is the origin, and moving there would displace a pooled body.
    if (!gameObject()->activeSelf()) return;
    transform()->SetPosition(gh::Vec3::MoveTowards(transform()->position(), target, kSpeed * dt));
    // Cleared before the next NextPoint call, as a sale in it marks the body fresh again.
    fresh_ = false;
    if (gh::Vec3::Distance(transform()->position(), NextPoint()) < kReachDistance) {
        // A sale has set the index back to 0, and counting on would make the next life skip its
        // first point.
        if (!gameObject()->activeSelf()) return;
        ++nextPointIndex;
        // Asks at once for the following point, so a body at the end of the line is sold in this
        // step.
        NextPoint();
    }
}

void LineCar::TurnTowardsNext() {
    gh::Vec3 target = NextPoint();
    if (!gameObject()->activeSelf()) return;
    gh::Tween::LookAtY(*transform(), target, kTurnSeconds).SetTarget(transform());
}

// Returns the body to its pool, then plays the level-end effects and shows the money for the stage
// reached. The body must end up inactive, since NextPoint and its callers read that as sold.
void LineCar::Reset() {
    Oxbow::OxPool::Instance().Destory(gameObject());
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);  // not from a pool: still off the line
    PlayLevelEnd();
    const std::string money = RuleManager::SaleMyCar(static_cast<std::int32_t>(progressSpeedInSall));
    SaleText::Show(machineMoney.Get(), money);
}

void LineCar::ResetStages() {
    progressSpeedInSall = ProgressSpeedInSall::Link_1;
}

void LineCar::ResetState() {
    ResetStages();
    nextPointIndex = 0;
    for (const gh::Ref<gh::SceneObject>& part : partList)
        if (gh::SceneObject* p = part.Get()) p->SetActive(false);
    // Only the bare body at index 0 is shown again.
    if (!partList.empty())
        if (gh::SceneObject* body = partList.front().Get()) body->SetActive(true);
    // The next life starts with no slot and no trigger of this one.
    triggerPoint.Reset();
    // Clearing the slot matters because the distance of 0 set below would pass the arrival test.
    receiveMachine.Reset();
    isFrontOfMe = false;
    dis = 0.0f;
    fresh_ = true;
}

// Clears targeting and sets the body moving, but leaves stage, path index and parts to ResetState.
void LineCar::BeginLife() {
    triggerPoint.Reset();
    receiveMachine.Reset();
    isFrontOfMe = false;
    fresh_ = true;
    isRun = std::string(kCarMoving);
}

int LineCar::AcceptStage() const {
    return static_cast<int>(progressSpeedInSall);
}

// The number of the finished station is also the next stage: after station 1 the stage is 1, which
// accepts station 2. After station 9 it is 9, and the body rolls on to its sale.
void LineCar::FinishStation(int station) {
    isRun = std::string(kCarMoving);
    progressSpeedInSall = static_cast<ProgressSpeedInSall>(std::clamp(station, 0, 9));
}

// Remembers the keys per body and keeps them across its lives in the pool.
void LineCar::LogOnce(std::string_view what, const std::string& line) {
    if (std::find(logged_.begin(), logged_.end(), what) != logged_.end()) return;
    logged_.emplace_back(what);
    gh::Log::Warning(line);
}
