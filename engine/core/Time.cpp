#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gh {
namespace {
const TimeState* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->timeState() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    return State() ? State()->deltaTime : 0.0f;
}
float Time::unscaledDeltaTime() {
    return State() ? State()->unscaledDeltaTime : 0.0f;
}
float Time::time() {
    return State() ? static_cast<float>(State()->time) : 0.0f;
}
double Time::timeAsDouble() {
    return State() ? State()->time : 0.0;
}
float Time::unscaledTime() {
    return State() ? static_cast<float>(State()->unscaledTime) : 0.0f;
}
float Time::timeScale() {
    return State() ? State()->timeScale : 1.0f;
}
int Time::frameCount() {
    return State() ? State()->frameCount : 0;
}
float Time::realtimeSinceStartup() {
    return State() ? static_cast<float>(State()->realtime) : 0.0f;
}
double Time::realtimeAsDouble() {
    return State() ? State()->realtime : 0.0;
}

void Time::SetTimeScale(float scale) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    if (!(scale >= 0.0f)) {
        Log::Error("Time: timeScale must be zero or more");
        return;
    }
    e->timeState().timeScale = scale;
}

}  // namespace gh
