#include "src/framework/OxbowManager.h"

#include "src/framework/OxSave.h"

namespace Oxbow {

void OxbowManager::Init() {
    OxSave::Instance().InitRecord("ghvn");
}

}  // namespace Oxbow
