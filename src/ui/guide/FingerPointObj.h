#pragma once
// A place the tutorial's finger can point at: a screen element (its rectangle) or a scene
// object (its screen position through the main camera). A step names its target in
// `fingerPointName`; the marker whose `fingerName` that text contains is the one.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

class FingerPointObj : public gh::Component {
public:
    std::string fingerName;

    // Trims `fingerName` (and keeps it trimmed) and `name1`; true when name1 contains it. An
    // empty marker name matches nothing.
    bool IsSame(std::string_view name1);

    static std::string Trimmed(std::string_view text);
    static void Describe(gh::TypeBuilder<FingerPointObj>& t);
};
