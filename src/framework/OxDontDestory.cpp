#include "src/framework/OxDontDestory.h"

namespace Oxbow {

void OxDontDestory::Awake() {
    gh::Object::DontDestroyOnLoad(gameObject());
}

}  // namespace Oxbow
