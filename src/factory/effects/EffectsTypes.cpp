/*
 * Enters the effect, room animation and VIP component classes into the type registry, each under a
 * name equal to its class name. The calls do not depend on one another's results, and nothing is
 * created here.
 */
#include "src/factory/effects/EffectsTypes.h"

#include "src/factory/effects/EffectsManager.h"
#include "src/factory/effects/UIEffectBase.h"
#include "src/factory/effects/UIEffectCircleProgress.h"
#include "src/factory/effects/UIEffectMoneyText.h"
#include "src/factory/effects/WorldEffectBase.h"
#include "src/factory/rooms/ISArrow.h"
#include "src/factory/rooms/IndiaBuildingAnimBase.h"
#include "src/factory/rooms/PoleRotate.h"
#include "src/factory/rooms/RoomAnimBase.h"
#include "src/factory/rooms/Rotate.h"
#include "src/factory/vip/BalloonEffect.h"
#include "src/factory/vip/VIPTuhao.h"

// A new component of these groups needs its own line here; including its header does not register
// it.
void RegisterEffectsTypes(gh::TypeRegistry& registry) {
    registry.Register<EffectsManager>("EffectsManager");
    registry.Register<UIEffectBase>("UIEffectBase");
    registry.Register<UIEffectCircleProgress>("UIEffectCircleProgress");
    registry.Register<UIEffectMoneyText>("UIEffectMoneyText");
    // The base classes are registered next to their variants, so they too can be looked up by
    // name.
    registry.Register<WorldEffectBase>("WorldEffectBase");
    registry.Register<WorldEffectAngry>("WorldEffectAngry");
    registry.Register<WorldEffectMoneyBlast>("WorldEffectMoneyBlast");
    registry.Register<WorldEffectInstanceProgress>("WorldEffectInstanceProgress");

    // Several of these classes have no include of their own and come in through the headers above,
    // so the include list is no measure of what must be registered.
    registry.Register<RoomAnimBase>("RoomAnimBase");
    registry.Register<FitnessRoomAnim>("FitnessRoomAnim");
    registry.Register<SecondFitnessRoom>("SecondFitnessRoom");
    registry.Register<SecondaryEntranceAnim>("SecondaryEntranceAnim");
    registry.Register<WardrobeBase>("WardrobeBase");
    registry.Register<WardrobeDoorAnim>("WardrobeDoorAnim");
    registry.Register<IndiaBuildingAnimBase>("IndiaBuildingAnimBase");
    registry.Register<PoleRotate>("PoleRotate");
    registry.Register<Rotate>("Rotate");
    registry.Register<ISArrow>("ISArrow");

    registry.Register<VIPTuhao>("VIPTuhao");
    registry.Register<BalloonEffect>("BalloonEffect");
}
