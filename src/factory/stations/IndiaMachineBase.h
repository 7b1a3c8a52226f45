#pragma once
// A second-map station slot's clip wrapper. It keeps its occupancy, reference point and effect
// roots in fields of its own and uses of MachineBase only the clip, its name and EnableAIProcess;
// play, pause, resume and the sounds run through MachineBase's shared helpers. The first map's
// fields of the base stay unset here, so the first map's effect call on such a slot logs and does
// nothing.

#include <string>
#include <string_view>

#include "src/factory/stations/MachineBase.h"

class IndiaMachineBase : public MachineBase {
public:
    std::string machineIsOccupiedState = std::string(kSlotFree);
    gh::Vec3 worldPos_;
    gh::Ref<gh::Transform> effectRoot_;      // child 1
    gh::Ref<gh::Transform> NPCEffect_root_;  // child 0

    const std::string& MachineIsOccupiedState() const { return machineIsOccupiedState; }
    void SetMachineIsOccupiedState(std::string_view text) { machineIsOccupiedState = std::string(text); }

    void InitIndiaMachine(const std::string& clipName);
    void Start() override;

    void PlayMachineAnim();
    void PauseMachineAnim();
    void ContinueMachineAnim();

    void SoundFirstPush();
    void SoundFirstPress();
    void SoundSeventhPaint();
    void SoundElse();
    void EffectController();
    // The worker effect of this map's slot (the clip event "NPCEffectController").
    void IndiaNPCEffectController();

    std::string_view AgentOccupiedText() const override { return machineIsOccupiedState; }
    void AgentContinuePlay() override { ContinueMachineAnim(); }

    static void Describe(gh::TypeBuilder<IndiaMachineBase>& t);
};
