#pragma once
// Starts a map's background music in the stand-in factory scenes, which have no game-state hub
// yet to do it: on its first frame it plays `musicPath` as the background music, looping, at the
// hub's volume of 0.8, unless the current map's saved music switch is off.

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

class PlaceholderMusic : public gh::Component {
public:
    std::string musicPath = "Audios/Musics/背景音乐_YouTube";

    void Start() override;

    static void Describe(gh::TypeBuilder<PlaceholderMusic>& t);
};
