#pragma once
// A scripted player for the soak: it makes the purchases the screens offer as soon as they are
// affordable, through the calls those screens make (payment with the hub, the record changed in
// place, then the bus messages), or through the screens themselves where they exist (lounges, gym
// rooms, car park). Stations come first; lines, levels, software, entrances, the wardrobe and the
// facilities are bought only while they cost a small share of the next station.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/BigInt.h"

class GlobalData;

class SoakBuyer {
public:
    struct Milestones {
        std::map<std::int32_t, double> stationBuilt;  // station number -> game seconds
        std::int64_t purchases = 0;
        std::int64_t refused = 0;  // payments the hub refused although the coins covered them
    };

    // Looks at the shop once; `seconds` is the game time, kept for the milestones.
    void Step(GlobalData& hub, double seconds);
    const Milestones& milestones() const { return milestones_; }
    // Everything the shop offers, each up to its top level, while the coins last: the record of a
    // finished map, made through the same calls as the purchases of play.
    void BuyEverything(GlobalData& hub);

    // The share of the next station's price that a smaller purchase may cost.
    double smallShare = 0.25;
    // Lounges and gym rooms are bought too, through their screens.
    bool rooms = true;
    // The car park's spaces and inflows too (the fastest inflows bring more workers than the
    // factory takes in: the scenes give those turned away their own exit gates).
    bool carPark = true;

private:
    bool BuildNext(GlobalData& hub, double seconds);
    bool BuySmall(GlobalData& hub, const gh::BigInt& budget);

    Milestones milestones_;
    double lastCoins_ = 0.0;  // coins after the last look
    double carry_ = 0.0;      // allowance not yet spent
};
