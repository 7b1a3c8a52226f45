#include "src/boot/BootTypes.h"

#include "src/boot/DotsLoadAnim.h"
#include "src/boot/LoadK.h"
#include "src/boot/LoadManager.h"
#include "src/boot/PlaceholderMusic.h"

void RegisterBootTypes(gh::TypeRegistry& registry) {
    registry.Register<LoadManager>("LoadManager");
    registry.Register<LoadK>("LoadK");
    registry.Register<DotsLoadAnim>("DotsLoadAnim");
    registry.Register<PlaceholderMusic>("PlaceholderMusic");
}
