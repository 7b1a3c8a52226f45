#pragma once
// engine/anim: clips and state machines that animate scene objects. A ClipPlayer plays
// AnimationClip assets by name (play from the start, stop, a speed per clip: 0 pauses, 1
// runs, -1 runs backward), poses children by path with its curves and calls the named method
// on every component of its object at each timed event. A StateAnimator runs an
// AnimatorController asset: named states, bool and trigger parameters, transitions, the
// default state and the current state's name. Both step in the frame's Animation stage
// (AnimSystem). Clips and controllers are JSON assets (FromJson / LoadFile); CheckClipOn and
// friends validate event method names for the content checker.

#include "engine/anim/AnimSystem.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipCheck.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipSampler.h"
#include "engine/anim/StateAnimator.h"

namespace gh {

class TypeRegistry;

// Registers ClipPlayer and StateAnimator (fields "clip", "clips"; "controller", "speed").
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace gh
