/*
 * Prints the factory's routing state to standard output in four passes that go from places to
 * people: the stations' work points, the queues in use, the other points in use, then the agents
 * themselves. The first two passes also take in hidden objects, the last two only shown ones. An
 * agent standing in a queue can therefore appear twice, once at its place and once with its whole
 * route, and the two entries can be compared.
 */
#include "tests/soak/RouteDump.h"

#include <cstdio>
#include <string>

#include "engine/core/Core.h"
#include "src/agents/AgentWorld.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/links/MovementLinks.h"
#include "src/agents/routes/TargetQueue.h"

void PrintRoutes() {
    for (TargetQueue* q : gh::Object::FindObjectsOfType<TargetQueue>(true)) {
        // Work points print even when idle, since an empty one may be what a stalled line waits
        // for. Queues with other ids appear only in the next pass, and only while in use.
        if (q->ID < 1 || q->ID > 9) continue;
        AgentStation* station = q->machineBase();
        std::printf("work point of station %d: active %d, car %s, weight %.0f, holding %zu, promised %d\n", q->ID,
                    q->gameObject()->activeInHierarchy(), station ? std::string(station->AgentOccupiedText()).c_str() : "(none)",
                    q->Weight(), q->AIQueue.size(), q->OrderCount);
    }
    for (TargetQueue* q : gh::Object::FindObjectsOfType<TargetQueue>(true)) {
        // A queue with nobody in it but an OrderCount of 1 still prints, so a promise that no
        // agent has kept shows up here.
        if (q->AIQueue.empty() && q->OrderCount == 0) continue;
        std::printf("queue %s id %d limit %d promised %d empty %d holding %zu, places", q->name().c_str(), q->ID,
                    q->LimitCount, q->OrderCount, q->IsEmpty(), q->AIQueue.size());
        for (const gh::Vec3& p : q->AIQueuePosList) std::printf(" %.1f,%.1f", p.x, p.z);
        std::printf("\n");
        for (const gh::Ref<OxAILerp>& r : q->AIQueue) {
            // A reference can outlive its agent. A dead one still gets a line, which keeps the
            // printed order equal to the queue's.
            const OxAILerp* a = r.Get();
            if (!a) {
                std::printf("   (gone)\n");
                continue;
            }
            std::printf("   %s active %d state %d place %d at %.2f,%.2f to %.2f,%.2f search %d/%d path %d end %d left %.2f speed %.2f stopped %d enabled %d\n",
                        a->name().c_str(), a->gameObject()->activeInHierarchy(), static_cast<int>(a->AIState),
                        a->QueueIndex, a->position().x, a->position().z, a->destination.x, a->destination.z,
                        a->canSearch, a->canSearchAgain, a->hasPath(), a->reachedEndOfPath, a->remainingDistance(), a->speed, a->isStopped, a->enabled());
        }
    }
    for (TargetBase* t : gh::Object::FindObjectsOfType<TargetBase>()) {
        // Both signs must agree before a point is skipped, so one that reads empty while it still
        // counts an agent is printed.
        if (t->IsEmpty() && t->TotalAICount() == 0) continue;
        if (dynamic_cast<TargetQueue*>(t)) continue;
        std::printf("point %s taken, %d agents, reach %d, connect-full %d\n", t->name().c_str(), t->TotalAICount(),
                    t->IsReach, t->IsConnectFull());
        // With no agent on the link each field has its own fallback: a dash for names, 0 for
        // active, -1 for the state and 0.0 for the position.
        if (auto* d = t->GetComponent<LinkDestroy>()) {
            OxAILerp* a = d->curAI.Get();
            std::printf("   destroy link: reached %d, holding %s active %d state %d target %s at %.1f,%.1f, enabled %d\n",
                        d->isReached, a ? a->name().c_str() : "-", a ? a->gameObject()->activeInHierarchy() : 0,
                        a ? static_cast<int>(a->AIState) : -1,
                        a && a->CurTarget() ? a->CurTarget()->name().c_str() : "-", a ? a->position().x : 0.0f,
                        a ? a->position().z : 0.0f, d->enabled());
        }
    }
    for (OxAILerp* a : gh::Object::FindObjectsOfType<OxAILerp>()) {
        const TargetBase* cur = a->CurTarget();
        std::string route;
        for (TargetEnum id : a->TargetGroupList) route += std::string(gh::EnumInfo<TargetEnum>::Name(id)) + " ";
        std::string angry;
        for (TargetEnum id : a->AngryTargetGroupList) angry += std::string(gh::EnumInfo<TargetEnum>::Name(id)) + " ";
        std::printf("agent %s state %d place %d target %s step %d/%zu at %.1f,%.1f search %d/%d route [%s] angry [%s] %d factory %d\n",
                    a->name().c_str(), static_cast<int>(a->AIState), a->QueueIndex, cur ? cur->name().c_str() : "-",
                    a->curTargetGroupIndex, a->TargetGroupList.size(), a->position().x, a->position().z, a->canSearch,
                    a->canSearchAgain, route.c_str(), angry.c_str(), a->curAngryTargetGroupIndex,
                    a->GetReachCount(TargetEnum::Factory));
    }
}
