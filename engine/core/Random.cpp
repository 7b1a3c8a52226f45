#include "engine/core/Random.h"

#include <cmath>

namespace gh {
namespace {

// xorshift128, seeded through splitmix so any 32-bit seed gives a good state.
struct RandomState {
    std::uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

RandomState& State() {
    static RandomState state;
    return state;
}

std::uint32_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    RandomState& st = State();
    for (auto& v : st.s) v = SplitMix(x);
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

std::uint32_t Random::NextUInt() {
    RandomState& st = State();
    std::uint32_t t = st.s[3];
    std::uint32_t s = st.s[0];
    st.s[3] = st.s[2];
    st.s[2] = st.s[1];
    st.s[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    st.s[0] = t ^ s ^ (s >> 19);
    return st.s[0];
}

float Random::value() {
    // 24 random bits over [0, 1] inclusive.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

Vec2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace gh
