#pragma once
// engine/ui: the screens' canvas model. Screen-space canvases (drawn under the UI camera)
// scale a reference resolution to the screen and stack in sort order; inside them
// RectTransforms anchor elements to their parents' rectangles; Images (a sprite or a flat
// colour, tint, radial fill), Texts ("<color=#RRGGBB>" runs, character spacing, alignment,
// lengths in code points), Buttons, Toggles, Sliders, CanvasGroups (alpha, interactable,
// blocks hits) and one InputField are the elements; ListLayout places cloned rows in a column
// or grid. The EventSystem hit-tests pointers on the UI first (topmost canvas first), then on
// world colliders through a raycaster the world module registers, and delivers down, up,
// exit and click to handlers on the hit object and its parents, with a drag threshold that
// cancels clicks and an is-pointer-over-UI query. Each frame's UI pass (FrameStage::UI) lays
// out and builds the draw list a renderer draws. Every component is described for the type
// registry, so canvases and rows load from JSON templates; RegisterUiTypes registers them.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace gh {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace gh
