/*
 * Takes car bodies from a pool and sets them on the line under consecutive names.
 * CarPartCreateInit finds the parent and start position, then creates the first body itself; later
 * calls to DelayCreateCarPart reuse both.
 */
#include "src/factory/line/CarPartCreate.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/factory/line/PoolBody.h"

void CarPartCreate::CarPartCreateInit() {
    gh::SceneObject* list = gh::SceneObject::FindWithTag("IndiaCarList");
    carPartParent = list ? list->transform() : nullptr;
    if (!list && !loggedNoParent_) {
        gh::Log::Error(
            "CarPartCreate: no scene object tagged \"IndiaCarList\"; car bodies stay under their pool");
        // Init can run again, so the flag keeps this error to one entry.
        loggedNoParent_ = true;
    }
    carBeginPosition = vector3_carPart;
    DelayCreateCarPart();
}

void CarPartCreate::DelayCreateCarPart() {
    if (!TakePoolBody("carCreate_Pool", carBeginPosition, std::nullopt,
                      "carPart" + std::to_string(sortPart + 1), carPartParent.Get()))
        return;
    // Counted only on success, so a failed attempt leaves no gap: after "carPart1" the next body
    // taken is "carPart2".
    ++sortPart;
}

void CarPartCreate::Describe(gh::TypeBuilder<CarPartCreate>& t) {
    t.Field("sortPart", &CarPartCreate::sortPart)
        .Field("carBeginPosition", &CarPartCreate::carBeginPosition)
        .Field("carPartParent", &CarPartCreate::carPartParent)
        .Field("vector3_carPart", &CarPartCreate::vector3_carPart)
        .Method("CarPartCreateInit", &CarPartCreate::CarPartCreateInit);
}
