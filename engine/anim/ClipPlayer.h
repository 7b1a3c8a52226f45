#pragma once
// ClipPlayer: plays clips by name on its object, one at a time. Play starts a clip from
// its start (or lets it run on when it is already playing), Stop ends and rewinds it, and
// each clip keeps its own playing speed: 0 pauses where it stands, 1 runs forward, -1 runs
// backward, other values faster or slower. Curves pose children by path; events call the
// named method on every component of this object that has it, each event once as playing
// time crosses it, in order, also across a long frame. When an event changes the speed,
// stops or starts a clip, the step ends at that event, so a pause holds exactly there.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipSampler.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

class ClipPlayer : public AnimatedComponent {
public:
    std::shared_ptr<AnimationClip> clip;                // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;  // more clips, by their names

    ClipPlayer() = default;
    ClipPlayer(const ClipPlayer& other);

    // Plays the default clip, or a clip by name. False (logged) when there is none; the empty
    // name is quietly nothing (a clip already playing runs on).
    bool Play();
    bool Play(std::string_view name);
    // Ends every clip, or one, and rewinds it; speeds stay as they are.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Playing speed of a clip (1 until set); kept across plays and stops.
    void SetSpeed(std::string_view name, float speed);
    float GetSpeed(std::string_view name) const;
    // Seconds into a clip (0 when it is not playing).
    float GetTime(std::string_view name) const;

    // Name of the default clip ("" when there is none).
    std::string_view defaultClipName() const;
    const AnimationClip* GetClip(std::string_view name) const;
    void AddClip(std::shared_ptr<AnimationClip> c);
    // Every clip of the player, the default clip first.
    std::vector<const AnimationClip*> AllClips() const;

    static void Describe(TypeBuilder<ClipPlayer>& t);

protected:
    void AnimStep(float dt) override;

private:
    struct ClipState {
        std::string name;
        float speed = 1.0f;
        float time = 0.0f;
    };
    ClipState* State(std::string_view name);
    const ClipState* State(std::string_view name) const;
    ClipState& StateFor(const AnimationClip& c);

    std::vector<ClipState> states_;
    std::string playing_;  // name of the playing clip, "" when none
    bool justStarted_ = false;
    std::uint64_t serial_ = 0;  // changes whenever play, stop or a speed changes
    ClipSampler sampler_;
};

}  // namespace gh
