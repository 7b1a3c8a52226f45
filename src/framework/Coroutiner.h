#pragma once
// A host for routines that should not end with the object that asked for them (the screens' panel
// and button animations). The host made on demand is an object "Coroutiner" of the active scene:
// it ends with that scene, and the next Start makes a new one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sched/Routine.h"

namespace Oxbow {

class Coroutiner : public gh::Component {
public:
    // The live host, found or made; none while the application is quitting.
    static Coroutiner* Instance();

    // Starts the routine on the host; 0 when there is no routine or no host.
    static gh::RoutineId Start(gh::Routine routine);
    static void Stop(gh::RoutineId routine);
    static void StopAll();

    gh::RoutineId StartLocalCoroutine(gh::Routine routine);
    void StopLocalCoroutine(gh::RoutineId routine);
    void StopAllLocalCoroutines();

    void Awake() override;
    void OnApplicationQuit() override;

    static inline bool ApplicationIsQuitting = false;

private:
    static inline gh::Ref<Coroutiner> s_instance;
};

}  // namespace Oxbow
