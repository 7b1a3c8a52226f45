/*
 * Advances the caller's spawn timers, spends a pending credit when the interval is up and adds
 * spare ones. SpawnClock holds references, so the changes reach the caller.
 */
#include "src/factory/line/SpawnStep.h"

void SpawnStep(const SpawnRule& rule, SpawnClock clock, float dt, const std::function<bool()>& stationOneFull,
               const std::function<void()>& makeBody) {
    clock.sinceSpawn += dt;
    clock.extraTime += dt;
    if (clock.sinceSpawn < clock.interval) return;
    if (clock.count > 0) {
        clock.sinceSpawn = 0.0f;
        --clock.count;
        if (!stationOneFull()) makeBody();
    }
    if (clock.extraTime > rule.spareAfter) {
        if (rule.spareWaitsForRoom) {
            if (!stationOneFull()) {
                ++clock.count;
                // Restarts at 1, so with 120 the next spare takes about 119 seconds.
                clock.extraTime = 1.0f;
            }
        } else {
            clock.extraTime = 1.0f;
            if (!stationOneFull()) ++clock.count;
        }
    }
}
