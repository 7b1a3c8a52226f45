/*
 * Tries to show a screen once and, when refused, starts a routine that retries each frame. The
 * shared Waiting set marks screens with a retry under way, so a repeated request returns false
 * without starting another.
 */
#include "src/ui/ads/ShowUntilShown.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/sched/Routine.h"
#include "src/framework/Coroutiner.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"

namespace {

std::set<CanvasTypeK>& Waiting() {
    static std::set<CanvasTypeK> waiting;
    return waiting;
}

gh::Routine AskAgain(CanvasTypeK type, GlobalData* hub) {
    for (;;) {
        co_await gh::Wait::Frame();
        UIManagerK* ui = UIManagerK::Existing();
        if (GlobalData::Instance != hub || !ui) break;  // the scene ended
        if (ui->IsShown(type) || ui->Show(type)) break;
    }
    Waiting().erase(type);
}

}  // namespace

bool ShowUntilShown(CanvasTypeK type) {
    if (Waiting().count(type)) return false;
    if (UIManagerK::Instance().Show(type)) return true;
    gh::Log::Info("ShowUntilShown: screen " + std::to_string(static_cast<int>(type)) +
                  " waits for the screen manager");
    Waiting().insert(type);
    // If the routine cannot start, the mark must go, or later requests for this screen would be
    // turned away.
    if (!Oxbow::Coroutiner::Start(AskAgain(type, GlobalData::Instance))) Waiting().erase(type);
    return false;
}
