#pragma once
// The tutorial's hand on the world. This first form starts and stops the tutorial controller for
// the game state and, once the map has loaded, logs the start of the second map's phase; camera
// moves, arrows and followed agents come with the tutorial itself.

#include <string_view>

#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"
#include "src/state/CallbackList.h"

class GuidManagerK2 : public Oxbow::OxSingletonMono<GuidManagerK2> {
public:
    static constexpr std::string_view FullTypeName = "GuidManagerK2";

    void Start() override;
    void OnDestroy() override;

    void StartGuid();  // GuidCtrl.EnableGuid
    void StopGuid();   // GuidCtrl.DisableGuid
    void Start4thGuid();

    static void Describe(gh::TypeBuilder<GuidManagerK2>& t);

private:
    CallbackList<>::Id loadDone_ = 0;
};
