#include "src/services/ServicesTypes.h"

#include "src/services/AdManager.h"
#include "src/services/ClickItemManager.h"
#include "src/services/PrivilegeManager.h"

void RegisterServicesTypes(gh::TypeRegistry& registry) {
    registry.Register<AdManager>("AdManager");
    registry.Register<ClickItemManager>("ClickItemManager");
    registry.Register<PrivilegeManager>("PrivilegeManager");
}
