#include "src/ui/ads/AdScreenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/ui/ads/Canvas_ADUi.h"

void RegisterAdScreenTypes(gh::TypeRegistry& registry) {
    registry.Register<Canvas_ADUi>("Canvas_ADUi");
}
