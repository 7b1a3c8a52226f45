/*
 * Drives a booted factory through long stretches of game time and judges how it held up. Play
 * steps the frames, lets the buyer shop once a game second, compares the hub's counters with the
 * places shown in the scene, and stores one sample a game minute in Played, which the income check
 * and the printed report then read. The save record has to be written before the boot that loads
 * it. DrainAndCheck switches the spawners off and does not switch them back on, so it belongs at
 * the very end, after the report.
 */
#include "tests/soak/SoakFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/anim/Anim.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/actions/ActionAICounter.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetQueue.h"
#include "src/agents/spawners/AIPool.h"
#include "src/boot/LoadK.h"
#include "src/data/ConfigManager.h"
#include "src/state/GlobalData.h"
#include "src/state/SaveSceneDomain.h"
#include "src/state/TaskManager.h"
#include "tests/soak/RouteDump.h"

namespace soak_test {

// The environment variable wins over both defaults. Text that is not a number reads as 0, and Play
// then steps no frame at all.
double SoakMinutes(double plain, double sanitized) {
    if (const char* m = std::getenv("GEARHAVEN_SOAK_MINUTES")) return std::atof(m);
#if defined(__SANITIZE_ADDRESS__)
    (void)plain;
    return sanitized;
#else
    (void)sanitized;
    return plain;
#endif
}

namespace {

// The value is a copy taken when the list was built, so each check has to build the list afresh.
struct Counter {
    const char* name;
    std::int32_t value;
    std::vector<AICounterEnum> kinds;  // the point counters that feed it
};

// Gives 49 entries: 13 named one by one and 36 for the nine stations with four machines each.
std::vector<Counter> Counters(const GlobalData& hub) {
    using E = AICounterEnum;
    std::vector<Counter> out = {
        {"usedCarNum", hub.usedCarNum, {E::CarPark}},
        {"UsedGYSBox", hub.UsedGYSBox, {E::Wordrabe}},
        {"UsedGymRoom1", hub.UsedGymRoom1, {E::GymRoom1}},
        {"UsedGymRoom2", hub.UsedGymRoom2, {E::GymRoom2}},
        {"UsedRestRoom1", hub.UsedRestRoom1, {E::RestRoom1}},
        {"UsedRestRoom2", hub.UsedRestRoom2, {E::RestRoom2}},
        {"UsedRestRoom3", hub.UsedRestRoom3, {E::RestRoom3}},
        {"UsedRestRoom4", hub.UsedRestRoom4, {E::RestRoom4}},
        {"UsedEntrance1", hub.UsedEntrance1, {E::Entrance1}},
        {"UsedEntrance2", hub.UsedEntrance2, {E::Entrance2}},
        {"UsedEntrance3", hub.UsedEntrance3, {E::Entrance3}},
        {"UsedEntrance4", hub.UsedEntrance4, {E::Entrance4}},
        {"UsedEntrance5", hub.UsedEntrance5, {E::Entrance5}},
    };
    // This table and kMachineNames below are paired by position alone. A value put in the wrong
    // cell would be reported under another machine's name and measured against another machine's
    // places.
    const std::int32_t machines[9][4] = {
        {hub.UsedMachine1_1, hub.UsedMachine1_2, hub.UsedMachine1_3, hub.UsedMachine1_4},
        {hub.UsedMachine2_1, hub.UsedMachine2_2, hub.UsedMachine2_3, hub.UsedMachine2_4},
        {hub.UsedMachine3_1, hub.UsedMachine3_2, hub.UsedMachine3_3, hub.UsedMachine3_4},
        {hub.UsedMachine4_1, hub.UsedMachine4_2, hub.UsedMachine4_3, hub.UsedMachine4_4},
        {hub.UsedMachine5_1, hub.UsedMachine5_2, hub.UsedMachine5_3, hub.UsedMachine5_4},
        {hub.UsedMachine6_1, hub.UsedMachine6_2, hub.UsedMachine6_3, hub.UsedMachine6_4},
        {hub.UsedMachine7_1, hub.UsedMachine7_2, hub.UsedMachine7_3, hub.UsedMachine7_4},
        {hub.UsedMachine8_1, hub.UsedMachine8_2, hub.UsedMachine8_3, hub.UsedMachine8_4},
        {hub.UsedMachine9_1, hub.UsedMachine9_2, hub.UsedMachine9_3, hub.UsedMachine9_4},
    };
    static const char* const kMachineNames[9][4] = {
        {"UsedMachine1_1", "UsedMachine1_2", "UsedMachine1_3", "UsedMachine1_4"},
        {"UsedMachine2_1", "UsedMachine2_2", "UsedMachine2_3", "UsedMachine2_4"},
        {"UsedMachine3_1", "UsedMachine3_2", "UsedMachine3_3", "UsedMachine3_4"},
        {"UsedMachine4_1", "UsedMachine4_2", "UsedMachine4_3", "UsedMachine4_4"},
        {"UsedMachine5_1", "UsedMachine5_2", "UsedMachine5_3", "UsedMachine5_4"},
        {"UsedMachine6_1", "UsedMachine6_2", "UsedMachine6_3", "UsedMachine6_4"},
        {"UsedMachine7_1", "UsedMachine7_2", "UsedMachine7_3", "UsedMachine7_4"},
        {"UsedMachine8_1", "UsedMachine8_2", "UsedMachine8_3", "UsedMachine8_4"},
        {"UsedMachine9_1", "UsedMachine9_2", "UsedMachine9_3", "UsedMachine9_4"},
    };
    // For example, UsedMachine3_1 has n = 2 and k = 0 and gets kind 14; UsedMachine3_4 has k = 3
    // and gets 21 + 6 + 2 = 29; the last, UsedMachine9_4, gets 47. The cast is not checked against
    // the enum, so renumbering AICounterEnum has to be matched here.
    for (int n = 0; n < 9; ++n)
        for (int k = 0; k < 4; ++k) {
            // Machine n_1 is 12 + n; Machine n_2..n_4 follow from 21 in threes.
            const int kind = k == 0 ? 12 + n : 21 + n * 3 + (k - 1);
            out.push_back({kMachineNames[n][k], machines[n][k], {static_cast<E>(kind)}});
        }
    return out;
}

}  // namespace

// Adds up places by counter kind over the points now shown: a queue adds its LimitCount, a point
// without a queue adds one. A queue of 4 and two single points of one kind give 6. A kind with no
// shown point has no entry, which the counter check takes as a limit of 0.
std::map<AICounterEnum, int> ShownPlaces() {
    std::map<AICounterEnum, int> places;
    for (ActionAICounter* c : gh::Object::FindObjectsOfType<ActionAICounter>()) {
        const TargetQueue* q = c->GetComponent<TargetQueue>();
        places[c->AICounterType] += q ? q->LimitCount : 1;
    }
    return places;
}

namespace {

// Vehicles a minute the built line makes with every station staffed: its slowest station's lines
// over its work and clip seconds, at most the one vehicle a second the line lets in.
double LineCarsPerMinute(GlobalData& hub) {
    double rate = 60.0;
    for (const auto& [key, s] : hub.saveDomain->upgradeDict) {
        const double seconds = static_cast<double>(hub.MachineCirleTime(s.idDL)) +
                               static_cast<double>(ConfigManager::Instance().GetAniMachineTime(s.idDL));
        // Two lines at 30 seconds a vehicle give 60 * 2 / 30 = 4 a minute, and the smallest such
        // figure wins. A station with no time set is passed over, which also avoids dividing by
        // zero.
        if (seconds > 0.0) rate = std::min(rate, 60.0 * s.liuShuiNum / seconds);
    }
    return rate;
}

// Workers a minute the car park's cars (two a car) and the walk-ins bring at their levels' rates.
double WorkersInPerMinute(const GlobalData& hub) {
    const double car = hub.GetCarSpawnTime(), walk = hub.GetPassengerSpawnTime();
    // A car every 4 seconds brings 30 workers a minute and a walk-in every 3 seconds brings 20, so
    // 50 together. A spawn time of zero or less counts as no inflow instead of being divided by.
    return (car > 0.0 ? 120.0 / car : 0.0) + (walk > 0.0 ? 60.0 / walk : 0.0);
}

// Workers a minute the bought entrances let through.
double EntrancePerMinute(GlobalData& hub) {
    double n = 0.0;
    // A row that still shows its buy button has not been bought and adds nothing. The hub is asked
    // by 300 plus the row's number, so row 2 is 302.
    for (const ItemRukouDomain& e : hub.saveDomain->rukouList)
        if (!e.isSHowBtnBuy) n += hub.RuKouPassThroughPerMin(static_cast<float>(e.lv), 300 + e.idK);
    return n;
}

// Play walks this list from the front and stops at the first task not done, so it depends on the
// ascending ids. The pointers are borrowed from the config's table and are good only while that
// table stays as it is.
std::vector<const TaskData*> TasksInOrder() {
    std::vector<const TaskData*> tasks;
    for (const auto& t : ConfigManager::Instance().config->TaskData) tasks.push_back(t.get());
    std::sort(tasks.begin(), tasks.end(), [](const TaskData* a, const TaskData* b) { return a->ID < b->ID; });
    return tasks;
}

}  // namespace

// Runs before a test body can call Boot, so the resolver is in place when the scenes load. It
// holds a bare pointer to the fixture's resources and must not be used after the fixture is gone.
SoakFixture::SoakFixture() {
    gh::AnimSystem::Of(engine).SetAssetResolver(
        [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
}

// Only the first map gets a record of its own, even when sceneNum names the second. The second map
// is then booted with no entry in the dictionary, which is what makes it a first arrival.
void SoakFixture::SaveRecordPastTheTutorial(std::int32_t sceneNum) {
    SaveSceneDomain record;
    record.sceneNum = sceneNum;
    record.guid1Over = true;
    GameDataDomain first;
    first.sceneNum = 1;
    first.guidDomain.isOverGuid = true;
    record.sceneDomainDict.emplace(1, first);
    if (sceneNum == 1) {
        Store().Save(LoadK::kRecordFile, LoadK::saveKey, record);
        return;
    }
    // For the other map the record goes into the file "ghvn", which also carries a "FileName"
    // entry with that same name.
    Store().Save<std::string>("ghvn", "FileName", "ghvn");
    Store().Save("ghvn", std::string(LoadK::saveKey), record);
}

void SoakFixture::ExpectCountersWithinPlaces(const GlobalData& hub, double seconds) {
    // Read anew at each check, because the buyer's purchases can open more places during play.
    const std::map<AICounterEnum, int> places = ShownPlaces();
    for (const Counter& c : Counters(hub)) {
        EXPECT_GE(c.value, 0) << c.name << " at " << seconds << " s";
        // With no shown point of its kind the limit stays 0, so the counter itself must then be 0
        // to pass.
        int limit = 0;
        for (AICounterEnum k : c.kinds)
            if (auto it = places.find(k); it != places.end()) limit += it->second;
        EXPECT_LE(c.value, limit) << c.name << " above the places its points offer at " << seconds << " s";
    }
}

// Needs a loaded scene with a live hub; without one it records a failure and returns an empty
// result. The frame counts below take 60 frames as a game second and 3600 as a game minute.
SoakFixture::Played SoakFixture::Play(SoakBuyer& buyer, double minutes) {
    GlobalData* hub = GlobalData::Instance;
    Played played;
    if (!hub) {
        ADD_FAILURE() << "no hub to play with";
        return played;
    }
    const double total = minutes * 60.0;
    const auto start = std::chrono::steady_clock::now();
    double lastCoins = hub->GetMoney().ToDouble(), spentInMinute = 0.0;
    const auto carsSold = [hub] {  // every sale counts at station 1
        if (!hub->saveDomain) return 0.0;
        auto it = hub->saveDomain->upgradeDict.find(1);
        return it != hub->saveDomain->upgradeDict.end() ? static_cast<double>(it->second.madeNum) : 0.0;
    };
    double lastCars = carsSold();
    const std::vector<const TaskData*> tasks = TasksInOrder();
    std::size_t reached = 0;  // tasks 1..reached hold
    int frame = 0;
    for (double t = 0.0; t < total; t += gh::test::TestEngine::kFrame, ++frame) {
        Step();
        // Frame 0 passes this test too, so the buyer has its first look straight after the first
        // step.
        if (frame % 60 != 0) continue;
        // The purse is read on both sides of the buyer's turn alone, so coins earned while the
        // frame was stepped are not mixed into what was spent.
        const double before = hub->GetMoney().ToDouble();
        buyer.Step(*hub, t);
        spentInMinute += before - hub->GetMoney().ToDouble();
        ExpectCountersWithinPlaces(*hub, t);
        const std::size_t agents = gh::Object::FindObjectsOfType<OxAILerp>().size();
        played.peakAgents = std::max(played.peakAgents, agents);
        if (frame % 3600 == 0 && frame > 0) {  // a game minute: income = coins gained + coins spent
            const double now = hub->GetMoney().ToDouble();
            // With 1000 coins at the last mark, 700 now and 500 spent in between, the income is
            // 700 - 1000 + 500 = 200. Without the spending added back, a minute with a large
            // purchase would look like a loss.
            played.coinsPerMinute.push_back(now - lastCoins + spentInMinute);
            played.agentsPerMinute.push_back(agents);
            lastCoins = now;
            spentInMinute = 0.0;
            // The count only moves forward, and one minute can pass several tasks, which then
            // share the same time. Times are therefore no finer than a game minute.
            for (float progress = 0.0f; reached < tasks.size() && TaskManager::IsDone(tasks[reached], progress);
                 ++reached)
                played.taskReached[tasks[reached]->ID] = t;
            Minute m;
            m.coins = played.coinsPerMinute.back();
            // If 40 had been sold at the last mark and 46 now, this minute gets 6 and the next
            // line moves the mark to 46.
            m.cars = carsSold() - lastCars;
            lastCars += m.cars;
            m.lineCars = LineCarsPerMinute(*hub);
            m.workersIn = WorkersInPerMinute(*hub);
            m.entranceIn = EntrancePerMinute(*hub);
            m.tasksReached = static_cast<std::int32_t>(reached);
            m.agents = agents;
            played.minutes.push_back(m);
        }
        // HasFailure covers the whole test so far, so a failure from before Play also ends the run
        // at its first look. Stopping here keeps one broken counter from being reported again
        // every game second.
        if (HasFailure()) break;
    }
    played.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return played;
}

void SoakFixture::ExpectIncomeKeepsComing(const std::vector<double>& perMinute) {
    constexpr std::size_t kWarmUp = 5;  // the first workers are still on their way in
    std::size_t dry = 0;
    for (std::size_t m = kWarmUp; m < perMinute.size(); ++m) {
        // One paying minute sets the run of dry ones back to zero; the third in a row fails. With
        // entries 5, 6 and 7 dry the message names minutes 6 to 8, counted from one. The loop then
        // ends, so a long drought is reported once.
        dry = perMinute[m] > 0.0 ? 0 : dry + 1;
        EXPECT_LT(dry, 3u) << "no income in game minutes " << m - 1 << " to " << m + 1;
        if (dry >= 3) break;
    }
}

// Mixes samples stored by Play with values read from the live hub and scene. It should run before
// the drain, or the agent count and the purse no longer describe the end of play.
void SoakFixture::PrintMilestones(const char* what, const SoakBuyer& buyer, const Played& played, double minutes) {
    GlobalData* hub = GlobalData::Instance;
    std::printf("soak (%s): %.0f game minutes in %.1f s (%.0fx real time), %lld purchases\n", what, minutes,
                played.wallSeconds, minutes * 60.0 / std::max(played.wallSeconds, 1e-6),
                static_cast<long long>(buyer.milestones().purchases));
    double last = 0.0, lastGap = 0.0;
    for (const auto& [station, at] : buyer.milestones().stationBuilt) {
        const double gap = at - last;
        std::printf("  station %d built at %.1f min (%.1f min after the one before", station, at / 60.0, gap / 60.0);
        // Stations built at 120, 300 and 660 seconds have gaps of 120, 180 and 360, printed as
        // 1.50x and 2.00x. The first has no earlier gap to compare with.
        if (lastGap > 0.0) std::printf(", %.2fx the gap before", gap / lastGap);
        std::printf(")\n");
        last = at;
        lastGap = gap;
    }
    if (hub && hub->saveDomain)
        for (const auto& [key, s] : hub->saveDomain->upgradeDict)
            std::printf("  station %d (%s): %d lines, level %d, software %d, %d made\n", s.idDL, s.nameDL.c_str(),
                        s.liuShuiNum, s.lvPart, s.lvRuanJian, s.madeNum);
    if (hub && hub->saveDomain) {
        for (const auto& [n, r] : hub->saveDomain->restRoomDict)
            std::printf("  lounge %d: %d units, level %d, %d queue places\n", n, r.shouHJNum, r.lv, r.lineNum);
        for (const auto& [n, r] : hub->saveDomain->gymRoomDict)
            std::printf("  gym room %d: %d units, level %d\n", n, r.shouHJNum, r.lv);
        const ParkLotUIDomain& park = hub->saveDomain->parkLot;
        std::printf("  car park: spaces level %d, car inflow level %d, walk-in inflow level %d\n", park.lvPark,
                    park.lvEnter, park.lvEnterWoker);
        std::printf("  entrances:");
        for (const ItemRukouDomain& e : hub->saveDomain->rukouList)
            if (!e.isSHowBtnBuy) std::printf(" %d at level %d", e.idK, e.lv);
        if (auto w = hub->saveDomain->gysRoomDict.find(1); w != hub->saveDomain->gysRoomDict.end())
            std::printf("; wardrobe level %d", w->second.lv);
        std::printf("\n");
    }
    // A minute's income, vehicles sold against what the line could make with every station staffed,
    // and the workers the car park, walk-ins and entrances can bring in: the live game's limits.
    const std::vector<Minute>& ms = played.minutes;
    // The stride grows with m, and the min pulls the final step back onto the last entry. Ten
    // samples print entries 0, 1, 2, 4, 7 and 9. An empty list never reaches the size() - 1, which
    // would wrap around.
    for (std::size_t m = 0; m < ms.size(); m = m < ms.size() - 1 ? std::min(ms.size() - 1, m + 1 + m / 2) : ms.size()) {
        const Minute& x = ms[m];  // minutes 1, 2, 3, 5, 8, 12, ... and the last
        std::printf("  minute %zu: %.3g coins a minute, %.0f sold (line %.0f), workers in %.0f (entrances %.0f), "
                    "%zu agents, tasks 1-%d reached\n",
                    m + 1, x.coins, x.cars, x.lineCars, x.workersIn, x.entranceIn, x.agents, x.tasksReached);
    }
    if (!played.taskReached.empty()) {
        double before = 0.0, longest = 0.0;
        std::int32_t longestId = 0;
        for (const auto& [id, at] : played.taskReached) {
            // For tasks reached at 60, 60 and 240 seconds the waits are 60, 0 and 180, so the
            // third is named. Between equal waits the earlier task is kept.
            if (at - before > longest) {
                longest = at - before;
                longestId = id;
            }
            before = at;
        }
        std::printf("  tasks 1-%d reached in %.0f min; the longest wait was %.1f min, for task %d\n",
                    played.taskReached.rbegin()->first, played.taskReached.rbegin()->second / 60.0, longest / 60.0,
                    longestId);
    }
    // A last minute without income is left out, as it would be divided by. With 2,880,000 coins to
    // go at 1000 a minute, the result is 2880 minutes, or 2.0 days; a purse already past the price
    // gives 0.
    if (hub && !ms.empty() && ms.back().coins > 0.0) {
        const double left = std::max(0.0, static_cast<double>(ConfigManager::newSceneMoney) - hub->GetMoney().ToDouble());
        std::printf("  the second map's price at the last minute's income: %.1f more days\n",
                    left / ms.back().coins / 1440.0);
    }
    std::printf("  %zu agents in the factory at the end (%zu at most)%s%s coins\n",
                gh::Object::FindObjectsOfType<OxAILerp>().size(), played.peakAgents, hub ? ", " : "",
                hub ? hub->GetMoney().ToString().c_str() : "");
    if (std::getenv("GEARHAVEN_SOAK_DUMP")) PrintRoutes();
}

void SoakFixture::DrainAndCheck(double maxMinutes) {
    // Hidden spawners are included, so one that is shown later in the drain does not start sending
    // agents again.
    for (AIPool* pool : gh::Object::FindObjectsOfType<AIPool>(true)) pool->SpawnCount = 0;
    for (AIPoolAuto* pool : gh::Object::FindObjectsOfType<AIPoolAuto>(true)) pool->enableSpawn = false;
    // A VIP visitor waits at its point while its offer shows; closing the offer sends it on.
    if (GlobalData* hub = GlobalData::Instance) hub->ShowAD2Effect(false);
    const int frames = static_cast<int>(maxMinutes * 60.0 * 60.0);
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        // Only shown agents are looked for, so those back in their pools do not count. The scene
        // is searched once every 600 frames, ten game seconds, and the drain ends early once it is
        // empty.
        if (frame % 600 == 0 && gh::Object::FindObjectsOfType<OxAILerp>().empty()) break;
    }
    StepSeconds(1.0f);  // the last leave callbacks
    const std::vector<OxAILerp*> left = gh::Object::FindObjectsOfType<OxAILerp>();
    EXPECT_TRUE(left.empty()) << left.size() << " agents still out of their pools after " << maxMinutes
                              << " game minutes without spawns";
    for (OxAILerp* a : left) {
        const TargetBase* t = a->CurTarget();
        ADD_FAILURE() << "  " << a->name() << " bound for " << (t ? t->name() : std::string("nothing")) << " in state "
                      << static_cast<int>(a->AIState) << " at " << a->position().x << "," << a->position().z << " to "
                      << a->destination.x << "," << a->destination.z << " (search " << a->canSearch << "/"
                      << a->canSearchAgain << ", path " << a->hasPath() << ", moving " << a->canMove << ")";
    }
    if (!left.empty()) {
        if (std::getenv("GEARHAVEN_SOAK_DUMP")) {
            PrintRoutes();
            gh::Ref<OxAILerp> w(left.front());
            for (int i = 0; i < 80 && w.Get(); ++i) {
                Step();
                OxAILerp* a = w.Get();
                if (i % 20 == 0 || i > 75)
                    std::printf("frame %d: at %.3f,%.3f left %.3f end %d canMove %d interval %d path %d\n", i, a->position().x,
                                a->position().z, a->remainingDistance(), a->reachedEndOfPath, a->canMove, a->updateInterval,
                                a->hasPath());
            }
        }
        // The checks below hold only for an empty factory. Agents still out would make them fail
        // as well and bury the reports above.
        return;
    }
    for (TargetBase* p : gh::Object::FindObjectsOfType<TargetBase>()) {
        // Points with ForceEmpty set are excused from reading empty, but the next check still
        // requires that they count no agents.
        EXPECT_TRUE(p->IsEmpty() || p->ForceEmpty) << "point " << p->name() << " left taken with nobody on it";
        EXPECT_EQ(p->TotalAICount(), 0) << "point " << p->name() << " still counts agents";
    }
    if (const GlobalData* hub = GlobalData::Instance) {
        // Counters takes fresh values here, after the last agents have left. Anything other than 0
        // means an arrival and a departure were not counted alike.
        for (const Counter& c : Counters(*hub)) EXPECT_EQ(c.value, 0) << c.name << " once the factory is empty";
    }
}

}  // namespace soak_test
