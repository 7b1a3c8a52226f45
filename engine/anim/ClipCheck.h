#pragma once
// Content checks for clips: every event must reach a method of that name on a component of
// the animated object, taking an argument of the kind the event passes; object arguments
// and curve paths must name objects under it. The content checker runs these on every
// object that carries a clip player or a state animator.

#include <span>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/reflect/TypeRegistry.h"

namespace gh {

class ClipPlayer;
class StateAnimator;

// Problems of `clip` on `object`, one line each (empty when it is fine). `addedLater` are
// component types the game adds to the object at run time; their methods count too.
std::vector<std::string> CheckClipOn(const AnimationClip& clip, const SceneObject& object,
                                     const TypeRegistry& registry,
                                     std::span<const TypeInfo* const> addedLater = {});
// Every clip of a player or of an animator's states, on the component's object.
std::vector<std::string> CheckClipPlayer(const ClipPlayer& player, const TypeRegistry& registry,
                                         std::span<const TypeInfo* const> addedLater = {});
std::vector<std::string> CheckStateAnimator(const StateAnimator& animator, const TypeRegistry& registry,
                                            std::span<const TypeInfo* const> addedLater = {});

}  // namespace gh
