#pragma once
// engine/world: the 3D world the game's components live in, as state and logic that runs
// headless. `Camera` projects between world, viewport and screen points, casts rays through
// them and finds ground points; `Camera::main()` is the camera tagged "MainCamera".
// `MeshRenderer` draws a unit box, quad, cylinder or sphere with a `Material` (colour and
// emission colour). `BoxCollider` and `SphereCollider` are hit by `Physics::Raycast`, and
// through the main camera by the world pointer calls (WorldPointer.h) that the UI's event
// system makes for presses that no UI element takes. `ParticleSystem` and `SkeletonGraphic`
// keep the play state of effects; `AudioSource` keeps the state of sound players and queues
// their commands (`AudioOutput`) for the window front end, which also sets the screen size
// (`WorldState`) and draws everything from this state. `PinchZoom` (wheel and two-finger zoom
// of an orthographic camera between two limits) and `DragPan` (dragging the ground) let the
// player move the view. Register the component types with
// RegisterWorldTypes, the asset kinds (sounds, materials) with RegisterWorldAssetKinds.

#include "engine/reflect/TypeRegistry.h"
#include "engine/world/AudioClip.h"
#include "engine/world/AudioOutput.h"
#include "engine/world/AudioSource.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/DragPan.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Physics.h"
#include "engine/world/PinchZoom.h"
#include "engine/world/SkeletonGraphic.h"
#include "engine/world/WorldPointer.h"
#include "engine/world/WorldState.h"

namespace gh {

class Resources;

// Registers Camera, MeshRenderer, Collider, BoxCollider, SphereCollider, ParticleSystem,
// SkeletonGraphic, AudioSource, PinchZoom and DragPan under those names.
void RegisterWorldTypes(TypeRegistry& registry);

// Adds the asset kinds "sound" (".wav" files read as AudioClip) and "material" (".mat.json"
// files: {"color": ..., "emissionColor": ...} read as Material).
void RegisterWorldAssetKinds(Resources& resources);

}  // namespace gh
