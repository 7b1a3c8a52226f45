#include "src/state/StateTypes.h"

#include "src/state/GlobalData.h"
#include "src/state/RecordManager.h"

void RegisterStateTypes(gh::TypeRegistry& registry) {
    registry.Register<GlobalData>("GlobalData");
    registry.Register<RecordManager>("RecordManager");
}
