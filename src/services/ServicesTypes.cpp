#include "src/services/ServicesTypes.h"

#include "src/services/AdManager.h"
#include "src/services/ClickItemManager.h"

void RegisterServicesTypes(gh::TypeRegistry& registry) {
    registry.Register<AdManager>("AdManager");
    registry.Register<ClickItemManager>("ClickItemManager");
}
