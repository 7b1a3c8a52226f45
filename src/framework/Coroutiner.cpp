#include "src/framework/Coroutiner.h"

#include "engine/core/SceneObject.h"

namespace Oxbow {

Coroutiner* Coroutiner::Instance() {
    if (Coroutiner* live = s_instance.Get()) return live;
    if (ApplicationIsQuitting) return nullptr;
    Coroutiner* host = gh::Object::FindObjectOfType<Coroutiner>();
    if (!host) {
        gh::SceneObject* object = gh::SceneObject::Create("Coroutiner");
        if (!object) return nullptr;
        host = object->AddComponent<Coroutiner>();
    }
    s_instance = host;
    return host;
}

gh::RoutineId Coroutiner::Start(gh::Routine routine) {
    if (!routine.valid()) return 0;
    Coroutiner* host = Instance();
    return host ? host->StartLocalCoroutine(std::move(routine)) : 0;
}

void Coroutiner::Stop(gh::RoutineId routine) {
    if (Coroutiner* host = s_instance.Get()) host->StopLocalCoroutine(routine);
}

void Coroutiner::StopAll() {
    if (Coroutiner* host = s_instance.Get()) host->StopAllLocalCoroutines();
}

gh::RoutineId Coroutiner::StartLocalCoroutine(gh::Routine routine) {
    return StartRoutine(std::move(routine));
}

void Coroutiner::StopLocalCoroutine(gh::RoutineId routine) {
    StopRoutine(routine);
}

void Coroutiner::StopAllLocalCoroutines() {
    StopAllRoutines();
}

void Coroutiner::Awake() {
    Coroutiner* stored = s_instance.Get();
    if (stored && stored != this) {
        gh::Object::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void Coroutiner::OnApplicationQuit() {
    ApplicationIsQuitting = true;
}

}  // namespace Oxbow
