#pragma once
// The spawn step both maps' car-body spawners run every frame: once a second a pending credit is
// spent, and a body comes when station 1 has a free slot (the credit is spent either way). A
// spare credit falls due after `spareAfter` seconds: on the first map it waits until station 1
// has room (the timer keeps running), on the second it is lost when station 1 is full.

#include <functional>

struct SpawnRule {
    float spareAfter = 120.0f;
    bool spareWaitsForRoom = true;
};

struct SpawnClock {
    int& count;
    float& extraTime;
    float& interval;
    float& sinceSpawn;
};

void SpawnStep(const SpawnRule& rule, SpawnClock clock, float dt, const std::function<bool()>& stationOneFull,
               const std::function<void()>& makeBody);
