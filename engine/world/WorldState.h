#pragma once
// Per-engine state of the world module: the screen size that cameras map to, the cached main
// camera, and the presses of world pointers. Made on first use through Of(engine).

#include <cstdint>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec.h"

namespace gh {

class Camera;

class WorldState final : public EngineModule {
public:
    // The engine's world state (made on first use).
    static WorldState& Of(Engine& engine);
    static WorldState& Current();

    // Screen size in pixels; the window front end sets it, headless runs keep the default
    // (a portrait phone screen).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Sizes below 1 pixel are refused (logged).
    void SetScreenSize(int width, int height);

    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;

    // Pending world pointer presses by pointer id (WorldPointer.h keeps them).
    struct PointerPress {
        Ref<SceneObject> target;  // the object whose handlers got the down (or would take the click)
        Vec2 pressPosition;
    };
    std::map<int, PointerPress> pointerPresses;

private:
    friend class Camera;

    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;
    Ref<Camera> mainCamera_;
};

}  // namespace gh
