/*
 * Makes ZouSpeed available to reflection under its own name.
 */
#include "src/agents/anim/PlayerCtrl.h"

void PlayerCtrl::Describe(gh::TypeBuilder<PlayerCtrl>& t) {
    t.Base<gh::Component>().Field("ZouSpeed", &PlayerCtrl::ZouSpeed);
}
