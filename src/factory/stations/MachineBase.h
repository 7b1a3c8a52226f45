#pragma once
// A first-map station slot's clip wrapper: plays the station's clip for each car body handed
// over, pauses it for a worker (EnableAIProcess) and lets it run on when the worker leaves, and
// plays the sounds and particle effects the clip's events ask for. It also keeps the slot's
// free/occupied text, which the registry's search, the car bodies and the workers' queues read.
//
// The second map's IndiaMachineBase derives from it and keeps its own occupancy, reference point
// and effect roots; both run the clip, pause and sounds through the same helpers here.
//
// Pause and resume come in pairs: a resume without a pause, or a second pause while paused, leaves
// GlobalData.usedMachineOccupiedNum alone. Workers reach it through the agents' AgentStation.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/AgentWorld.h"

// The slot's texts: free and occupied.
inline constexpr std::string_view kSlotFree = "未占用";
inline constexpr std::string_view kSlotOccupied = "已占用";

class MachineBase : public gh::Component, public AgentStation {
public:
    std::string animName;
    gh::Ref<gh::ClipPlayer> animation;
    bool EnableAIProcess = false;  // the clip stands paused, waiting for a worker
    std::string machineIsOccupied = std::string(kSlotFree);
    gh::Vec3 worldPos_;
    gh::Ref<gh::Transform> NPCEffect_root;  // child 0: the worker effect
    gh::Ref<gh::Transform> effectRoot;      // child 1: the station effect

    const std::string& MachineIsOccupied() const { return machineIsOccupied; }
    void SetMachineIsOccupied(std::string_view text) { machineIsOccupied = std::string(text); }

    // Set-up by the registry: the clip to play, free, not waiting.
    void Init(const std::string& clipName);
    void Start() override;

    virtual void PlayAnim_M();
    virtual void PauseAnim_M();
    virtual void ContinuePlay_M();

    // Clip events.
    void SoundFirstPush();
    void SoundFirstPress();
    void SoundSeventhPaint();
    void SoundElse();
    void EffectController();
    // Called by the worker's action when it leaves the work point. A second-map slot keeps its
    // effect roots in its own fields, so this first-map call logs there and plays nothing.
    void NPCEffectController() final;

    // What the workers see of the station.
    bool AgentEnableAIProcess() const override { return EnableAIProcess; }
    std::string_view AgentOccupiedText() const override { return machineIsOccupied; }
    void AgentContinuePlay() override { ContinuePlay_M(); }

    static void Describe(gh::TypeBuilder<MachineBase>& t);

    // Sounds of the clip events, with their volume factors.
    static constexpr std::string_view kSoundPush = "Audios/SoundFX/机器音效/LV1_2";
    static constexpr std::string_view kSoundPress = "Audios/SoundFX/机器音效/LV1_1";
    static constexpr std::string_view kSoundPaint = "Audios/SoundFX/机器音效/L7";
    static constexpr std::string_view kSoundElse = "Audios/SoundFX/机器音效/其他";

protected:
    // Shared by both maps' slots.
    void TakeClip(const std::string& clipName);
    void RestartClip();
    void PauseClip();
    void ResumeClip();
    // Plays the sound at `path` when `at` is on screen and sound effects are on.
    void PlaySlotSound(const gh::Vec3& at, std::string_view path, float volume) const;
    // Plays the particle system on `root` when `at` is within the screen widened by 0.2.
    void PlayParticles(gh::Transform* root, const gh::Vec3& at, std::string_view rootName);
    void LogOnce(std::string_view what, const std::string& line);

    std::vector<std::string> loggedOnce_;
};

// The nine stations of the first map: one component per station, so a car body heading for
// station K finds the slot through MachineK.
class Machine1 : public MachineBase {
public:
    static void Describe(gh::TypeBuilder<Machine1>& t) { t.Base<MachineBase>(); }
};
class Machine2 : public MachineBase {
public:
    static void Describe(gh::TypeBuilder<Machine2>& t) { t.Base<MachineBase>(); }
};
class Machine3 : public MachineBase {
public:
    static void Describe(gh::TypeBuilder<Machine3>& t) { t.Base<MachineBase>(); }
};
class Machine4 : public MachineBase {
public:
    static void Describe(gh::TypeBuilder<Machine4>& t) { t.Base<MachineBase>(); }
};
class Machine5 : public MachineBase {
public:
    static void Describe(gh::TypeBuilder<Machine5>& t) { t.Base<MachineBase>(); }
};
class Machine6 : public MachineBase {
public:
    static void Describe(gh::TypeBuilder<Machine6>& t) { t.Base<MachineBase>(); }
};
class Machine7 : public MachineBase {
public:
    static void Describe(gh::TypeBuilder<Machine7>& t) { t.Base<MachineBase>(); }
};
class Machine8 : public MachineBase {
public:
    static void Describe(gh::TypeBuilder<Machine8>& t) { t.Base<MachineBase>(); }
};
class Machine9 : public MachineBase {
public:
    static void Describe(gh::TypeBuilder<Machine9>& t) { t.Base<MachineBase>(); }
};
