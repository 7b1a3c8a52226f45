#pragma once
// Marks an arrow object; the tutorial treats an active object carrying it as an arrow on show.

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

class ISArrow : public gh::Component {
public:
    static void Describe(gh::TypeBuilder<ISArrow>& t) { t.Base<gh::Component>(); }
};
