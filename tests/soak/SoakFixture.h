#pragma once
// What both maps' soaks share: the real game booted on the real content, played at the fixed step
// with the scripted buyer, the counters watched every game second (never below zero, never above
// the places the scene offers for them), the income of every game minute, the milestones printed,
// and at the end the drain: spawners stopped, the factory empties into the pools and leaves no
// point taken and no counter up.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "src/agents/actions/ActionAICounter.h"

#include "tests/boot/BootFixture.h"
#include "tests/soak/SoakBuyer.h"

class GlobalData;

namespace soak_test {

// Game minutes a soak plays: two game hours, ten minutes under the sanitizers (which run it many
// times slower), or the lengths given; GEARHAVEN_SOAK_MINUTES overrides.
double SoakMinutes(double plain = 120.0, double sanitized = 10.0);

// The places the shown points offer each counter kind: one per seat, space or locker, the line's
// limit for a line.
std::map<AICounterEnum, int> ShownPlaces();

class SoakFixture : public boot_test::BootFixture {
protected:
    SoakFixture();

    // What one game minute of play looked like.
    struct Minute {
        double coins = 0.0;         // coins gained plus coins spent
        double cars = 0.0;          // vehicles sold
        double lineCars = 0.0;      // vehicles the built line could make, every station staffed
        double workersIn = 0.0;     // workers a minute the car park and walk-ins bring, at most
        double entranceIn = 0.0;    // workers a minute the bought entrances let through, at most
        std::int32_t tasksReached = 0;  // tasks 1..n all done by the record (collected or not)
        std::size_t agents = 0;
    };
    struct Played {
        std::vector<double> coinsPerMinute;  // coins gained plus coins spent, per game minute
        std::vector<Minute> minutes;
        std::map<std::int32_t, double> taskReached;  // task id -> game seconds it first held (frontier)
        double wallSeconds = 0.0;
        std::size_t peakAgents = 0;  // the most agents out of their pools at a game second
        std::vector<std::size_t> agentsPerMinute;  // agents out of their pools at each game minute
    };

    // Saves a record with the first map's tutorial over that plays map `sceneNum` (the second
    // map's record is made on arrival), as a player's save past the tutorial.
    void SaveRecordPastTheTutorial(std::int32_t sceneNum);
    // Plays `minutes` game minutes with the buyer, checking the counters every game second.
    Played Play(SoakBuyer& buyer, double minutes);
    // Every occupancy counter of the hub is at least 0 and at most the places its points offer.
    void ExpectCountersWithinPlaces(const GlobalData& hub, double seconds);
    // After the first stretch of play, no three game minutes in a row pass without income.
    static void ExpectIncomeKeepsComing(const std::vector<double>& coinsPerMinute);
    void PrintMilestones(const char* what, const SoakBuyer& buyer, const Played& played, double minutes);
    // Stops every spawner, plays until the factory is empty (at most `maxMinutes`), and checks that
    // every agent went back to its pool, no point is left taken and the counters are back at 0.
    void DrainAndCheck(double maxMinutes = 15.0);
};

}  // namespace soak_test
