#include "src/framework/OxTime.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Oxbow {

float OxTime::currentTime() const {
    return gh::Time::time();
}

TimerHandler* OxTime::FirstEqual(const OxDelegateBase& method) const {
    for (const auto& record : _handlers)
        if (record->method.SameAs(method)) return record.get();
    return nullptr;
}

bool OxTime::RemoveById(int uuid) {
    auto it =
        std::find_if(_handlers.begin(), _handlers.end(), [uuid](const auto& r) { return r->UUID == uuid; });
    if (it == _handlers.end()) return false;
    std::shared_ptr<TimerHandler> record = *it;
    _handlers.erase(it);
    record->clear();
    return true;
}

void OxTime::clear(const OxDelegateBase& method) {
    if (TimerHandler* record = FirstEqual(method)) RemoveById(record->UUID);
}

void OxTime::Pause(const OxDelegateBase& method) {
    TimerHandler* record = FirstEqual(method);
    if (!record) return;
    const float left = record->end - currentTime();
    // A timer that is already due keeps nothing to wait for: it fires at the first pass after resuming.
    record->remain = left > 0.0f ? left : 0.0f;
    record->pause = true;
}

void OxTime::Resume(const OxDelegateBase& method) {
    if (TimerHandler* record = FirstEqual(method)) record->pause = false;
}

void OxTime::clearAllTimer() {
    std::vector<std::shared_ptr<TimerHandler>> all;
    all.swap(_handlers);
    for (const auto& record : all) record->clear();
}

bool OxTime::Fire(const TimerHandler& record) {
    if (!record.args) return false;
    try {
        return record.args();
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
}

void OxTime::UpdateTime() {
    if (_handlers.empty()) return;
    // Removals shift later timers down while the index moves on, so one may wait for the next pass.
    for (std::size_t i = 0; i < _handlers.size(); ++i) {
        const std::shared_ptr<TimerHandler> record = _handlers[i];  // kept alive through its call
        const float now = currentTime();
        if (record->pause) {
            record->end = now + record->remain;  // never due while paused
            continue;
        }
        if (now < record->end) continue;

        const int id = record->UUID;
        if (!record->repeat) {
            if (!Fire(*record)) gh::Log::Info("OxTime DynamicInvoke() TargetObject Error! ");
            RemoveById(id);  // the timer that fired, not another with the same handler
            continue;
        }
        for (;;) {
            if (record->count != -1) {
                --record->count;
                if (record->count <= 0) {
                    RemoveById(id);
                    break;
                }
            }
            const float next = record->end + record->interval;
            const bool advances = next > record->end;  // an interval of 0 or less fires once per frame
            record->end = next;
            if (!Fire(*record)) {
                gh::Log::Info("OxTime DynamicInvokeRepeat() TargetObject Error!");
                RemoveById(id);
                break;
            }
            if (!advances || !record->method.IsBound() || record->pause)
                break;  // stuck, removed or paused by its call
            if (!(now >= record->end)) break;
        }
    }
}

}  // namespace Oxbow
