#pragma once
// The first map's build-state registry: which stations, lines, rooms and car-park areas are built.
// Start-up destroys it at every map load (DestroyLevelDataMAnager), so the next access finds the new scene's
// instance or makes a fresh, empty one.

#include <string_view>

#include "src/framework/OxSingletonMono.h"

class LevelDataManager : public Oxbow::OxSingletonMono<LevelDataManager> {
public:
    static constexpr std::string_view FullTypeName = "LevelDataManager";

    // Destroys the live instance's object, when there is one; makes nothing.
    static void DestroyLevelDataMAnager();
};
