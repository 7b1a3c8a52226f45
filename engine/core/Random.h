#pragma once
// Seedable random numbers shared by the whole game. Same seed, same sequence, on every
// machine. Range(int, int) excludes the maximum; Range(float, float) includes it.

#include <cstdint>

#include "engine/core/Vec.h"

namespace gh {

class Random {
public:
    static void InitState(std::uint32_t seed);
    static float value();  // [0, 1]
    static float Range(float min, float max);
    static int Range(int min, int max);  // [min, max); min when max <= min
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
    static std::uint32_t NextUInt();
};

}  // namespace gh
