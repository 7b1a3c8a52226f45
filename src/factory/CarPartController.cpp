#include "src/factory/CarPartController.h"

void CarPartController::DestroySingleCarPartController() {
    if (CarPartController* live = Existing()) gh::Object::Destroy(live->gameObject());
}
