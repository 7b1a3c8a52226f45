#pragma once
// Placed by scene authors on an object that must outlive scene loads (the loading screen and
// similar): on creation its object is moved to the kept scene.

#include "engine/core/Component.h"

namespace Oxbow {

class OxDontDestory : public gh::Component {
public:
    void Awake() override;
};

}  // namespace Oxbow
