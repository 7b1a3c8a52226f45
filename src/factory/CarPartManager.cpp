#include "src/factory/CarPartManager.h"

void CarPartManager::DestroyCarPartManager() {
    if (CarPartManager* live = Existing()) gh::Object::Destroy(live->gameObject());
}
