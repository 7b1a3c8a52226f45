#include "src/factory/FactoryTypes.h"

#include "src/factory/BuildingDataManager.h"
#include "src/factory/CarPartController.h"
#include "src/factory/CarPartManager.h"
#include "src/factory/EntranceManager.h"
#include "src/factory/IndiaEntranceManager.h"
#include "src/factory/LevelDataManager.h"
#include "src/factory/click/GanTanHaoManager.h"
#include "src/factory/click/MachineClickByEasy.h"
#include "src/factory/burst/BoomAward.h"
#include "src/factory/effects/EffectsTypes.h"
#include "src/factory/line/AssemblyMove.h"
#include "src/factory/line/CarMove.h"
#include "src/factory/line/CarPartCreate.h"
#include "src/factory/line/IndiaLevelEndEffectController.h"
#include "src/factory/line/IndiaLevelEndSoundController.h"
#include "src/factory/line/LevelEndEffect.h"
#include "src/factory/line/LevelEndSoundController.h"
#include "src/factory/line/MachineCreateManager.h"
#include "src/factory/line/ResourceLoadPool.h"
#include "src/factory/line/TruckAnim.h"
#include "src/factory/stations/IndiaMachineBase.h"
#include "src/factory/stations/IndiaTypeEnum.h"
#include "src/factory/stations/MachineCallBack.h"
#include "src/factory/stations/MachineCallbackBase.h"
#include "src/factory/stations/MachineProperties.h"
#include "src/factory/stations/MachineRelation.h"
#include "src/factory/stations/RandomMaterial.h"

void RegisterFactoryTypes(gh::TypeRegistry& registry) {
    registry.Register<LevelDataManager>("LevelDataManager");
    registry.Register<MachineClickByEasy>("MachineClickByEasy");
    registry.Register<GanTanHaoManager>("GanTanHaoManager");
    registry.Register<BuildingDataManager>("BuildingDataManager");
    registry.Register<CarPartController>("CarPartController");
    registry.Register<CarPartManager>("CarPartManager");
    registry.Register<EntranceManager>("EntranceManager");
    registry.Register<IndiaEntranceManager>("IndiaEntranceManager");

    registry.Register<MachineProperties>("MachineProperties");
    registry.Register<MachineRelation>("MachineRelation");
    registry.Register<RandomMaterial>("RandomMaterial");
    registry.Register<MachineBase>("MachineBase");
    registry.Register<Machine1>("Machine1");
    registry.Register<Machine2>("Machine2");
    registry.Register<Machine3>("Machine3");
    registry.Register<Machine4>("Machine4");
    registry.Register<Machine5>("Machine5");
    registry.Register<Machine6>("Machine6");
    registry.Register<Machine7>("Machine7");
    registry.Register<Machine8>("Machine8");
    registry.Register<Machine9>("Machine9");
    registry.Register<IndiaMachineBase>("IndiaMachineBase");
    registry.Register<MachineCallbackBase>("MachineCallbackBase");
    registry.Register<Machine1_>("Machine1_");
    registry.Register<Machine2_>("Machine2_");
    registry.Register<Machine3_>("Machine3_");
    registry.Register<Machine4_>("Machine4_");
    registry.Register<Machine5_>("Machine5_");
    registry.Register<Machine6_>("Machine6_");
    registry.Register<Machine7_>("Machine7_");
    registry.Register<Machine8_>("Machine8_");
    registry.Register<Machine9_>("Machine9_");
    registry.Register<MachineCallBack>("MachineCallBack");
    registry.Register<IndiaMachine1_>("IndiaMachine1_");
    registry.Register<IndiaMachine2_>("IndiaMachine2_");
    registry.Register<IndiaMachine3_>("IndiaMachine3_");
    registry.Register<IndiaMachine4_>("IndiaMachine4_");
    registry.Register<IndiaMachine5_>("IndiaMachine5_");
    registry.Register<IndiaMachine6_>("IndiaMachine6_");
    registry.Register<IndiaMachine7_>("IndiaMachine7_");
    registry.Register<IndiaMachine8_>("IndiaMachine8_");
    registry.Register<IndiaMachine9_>("IndiaMachine9_");
    registry.Register<IndiaTypeEnum>("IndiaTypeEnum");

    registry.Register<CarMove>("CarMove");
    registry.Register<AssemblyMove>("AssemblyMove");
    registry.Register<CarPartCreate>("CarPartCreate");
    registry.Register<MachineCreateManager>("MachineCreateManager");
    registry.Register<ResourceLoadPool>("ResourceLoadPool");
    registry.Register<TruckAnim>("TruckAnim");
    registry.Register<LevelEndEffect>("LevelEndEffect");
    registry.Register<LevelEndSoundController>("LevelEndSoundController");
    registry.Register<IndiaLevelEndEffectController>("IndiaLevelEndEffectController");
    registry.Register<IndiaLevelEndSoundController>("IndiaLevelEndSoundController");

    RegisterEffectsTypes(registry);
    RegisterBurstTypes(registry);
}
