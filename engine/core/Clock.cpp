#include "engine/core/Clock.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace gh {

double SystemClock::UnixSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::Now() {
    if (Engine* e = Engine::CurrentOrNull()) return e->clock().UnixSeconds();
    return SystemClock().UnixSeconds();
}

}  // namespace gh
