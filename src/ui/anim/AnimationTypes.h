#pragma once
// The small enumerations of the screens' animations.

#include <span>

#include "engine/reflect/EnumInfo.h"

// What a MoveK moves: its rectangle's anchored position, or its object's world position.
enum class AnimationTypeQorv { Recttransform = 0, transform = 1, ridbody = 2 };
std::span<const gh::EnumEntry<AnimationTypeQorv>> DescribeEnum(AnimationTypeQorv*);

// Left2Right panels start half a screen to the left of where they were authored.
enum class MoveDirEnum { Top2Down = 0, Left2Right = 1 };
std::span<const gh::EnumEntry<MoveDirEnum>> DescribeEnum(MoveDirEnum*);

// What a panel animation does when it is created.
enum class UIViewStartBehavior { DoNothing = 0, Hide = 1, Show = 2 };
std::span<const gh::EnumEntry<UIViewStartBehavior>> DescribeEnum(UIViewStartBehavior*);
