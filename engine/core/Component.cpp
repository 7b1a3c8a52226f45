#include "engine/core/Component.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gh {
namespace {
const std::string kEmpty;
}

Component::~Component() {
    if (typeSlot_ >= 0 && gameObject_) gameObject_->engine()->Unlist(*this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}
const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name : kEmpty;
}
const std::string& Component::tag() const {
    return gameObject_ ? gameObject_->tag : kEmpty;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_ && gameObject_->tag == t;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ && IsAlive()) gameObject_->engine()->Refresh(*this);
}

ComponentScheduler* Component::Scheduler(const char* verb) const {
    if (!gameObject_) return nullptr;
    ComponentScheduler* s = gameObject_->engine()->scheduler();
    if (!s) Log::Error(std::string(verb) + ": no scheduler is installed in this engine");
    return s;
}

void Component::Invoke(std::string_view method, float delay) {
    if (auto* s = Scheduler("Invoke")) s->Invoke(*this, method, delay, -1.0f);
}
void Component::InvokeRepeating(std::string_view method, float delay, float interval) {
    if (auto* s = Scheduler("InvokeRepeating"))
        s->Invoke(*this, method, delay, interval < 0.0f ? 0.0f : interval);
}
void Component::CancelInvoke() {
    if (auto* s = Scheduler("CancelInvoke")) s->CancelInvoke(*this, {});
}
void Component::CancelInvoke(std::string_view method) {
    if (method.empty()) return;
    if (auto* s = Scheduler("CancelInvoke")) s->CancelInvoke(*this, method);
}
bool Component::IsInvoking() const {
    auto* s = Scheduler("IsInvoking");
    return s && s->IsInvoking(*this, {});
}
bool Component::IsInvoking(std::string_view method) const {
    auto* s = Scheduler("IsInvoking");
    return s && !method.empty() && s->IsInvoking(*this, method);
}
RoutineId Component::StartRoutine(Routine&& routine) {
    auto* s = Scheduler("StartRoutine");
    return s ? s->StartRoutine(*this, std::move(routine)) : 0;
}
RoutineId Component::StartRoutine(std::string_view method) {
    auto* s = Scheduler("StartRoutine");
    return s ? s->StartRoutine(*this, method) : 0;
}
void Component::StopRoutine(std::string_view method) {
    if (auto* s = Scheduler("StopRoutine")) s->StopRoutine(*this, method);
}
void Component::StopRoutine(RoutineId id) {
    if (id == 0) return;
    if (auto* s = Scheduler("StopRoutine")) s->StopRoutine(*this, id);
}
void Component::StopAllRoutines() {
    if (auto* s = Scheduler("StopAllRoutines")) s->StopAllRoutines(*this);
}

}  // namespace gh
