#pragma once
// engine/tween: tweens over setters for the game's short moves, turns, scales, fades and
// typed texts. Tween::To (or a helper for a transform: Move, MoveX, LocalMove, LocalMoveX,
// LocalRotate, LocalRotateBy, LookAtY, Scale, Punch, TypeText, Path) starts a tween with
// the default ease OutQuad; SetEase, SetDelay, SetLoops (restart or incremental),
// SetRealTime, SetTarget and OnComplete shape it. Sequences chain tweens with Append,
// Join, AppendInterval and AppendCallback. Tweens run in the frame's Tweens stage on the
// scaled game clock unless they ask for real time; KillTweensOf and CompleteTweensOf act
// by target, and a tween whose target is destroyed is killed without its completion.
// UIPreset is the data asset of UI animation presets (move, rotate, scale, fade and punch
// channels with delays and durations), played by UIPresetPlayer.

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TypedText.h"
#include "engine/tween/UIPreset.h"
#include "engine/tween/UIPresetPlayer.h"

namespace gh {

class TypeRegistry;

// The tween module has no component types; this installs nothing in the registry and is
// kept so that start-up calls one Register...Types per module. The tween manager is made on
// first use.
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace gh
