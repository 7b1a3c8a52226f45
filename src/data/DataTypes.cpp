#include "src/data/DataTypes.h"

#include "src/data/LocalizeK.h"
#include "src/data/LocalizeK2.h"
#include "src/data/OxLocalization.h"

void RegisterDataTypes(gh::TypeRegistry& registry) {
    registry.Register<Oxbow::OxLocalization>("OxLocalization");
    registry.Register<LocalizeK>("LocalizeK");
    registry.Register<LocalizeK2>("LocalizeK2");
}
