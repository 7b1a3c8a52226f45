#include "src/boot/PlaceholderMusic.h"

#include "src/framework/OxAudio.h"
#include "src/state/GlobalData.h"

void PlaceholderMusic::Start() {
    if (GlobalData* hub = GlobalData::Instance; hub && hub->saveDomain && !hub->saveDomain->music.musicOn)
        return;
    Oxbow::OxAudio::PlayBGM(musicPath, 0.8f, -1);
}

void PlaceholderMusic::Describe(gh::TypeBuilder<PlaceholderMusic>& t) {
    t.Field("musicPath", &PlaceholderMusic::musicPath);
}
