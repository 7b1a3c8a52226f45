#pragma once
// Time: the frame clock of the running engine. Game time (time, deltaTime) is scaled by
// timeScale; unscaled and real time are not. Values are 0 when no engine runs.

#include <cstdint>

namespace gh {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    int frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative is refused (logged), 0 pauses game time
    static int frameCount();                // 1 in the first frame
    // Seconds of real time since the engine started (the sum of the unscaled frame steps).
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
};

}  // namespace gh
