#pragma once
// Hands the pointer presses that no UI element takes to the world. The UI event system's
// world raycaster becomes the world's collider ray test through the main camera (so UI-style
// pointer handlers on world objects work), and every press that starts off the UI becomes a
// WorldPointerDown, its release a WorldPointerUp (no click once the pointer moved as far as
// the event system's drag threshold), a cancelled touch a WorldPointerCancel. Fingers are
// followed while any is down, the mouse buttons otherwise, as the event system does.

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Vec.h"

namespace gearhaven {

class WorldPointerBridge final : public gh::EngineModule {
public:
    // Installs the bridge into the engine once (the UI is made first so that the bridge runs
    // after the event system in the input step).
    static WorldPointerBridge& Install(gh::Engine& engine);
    ~WorldPointerBridge() override;

    explicit WorldPointerBridge(gh::Engine& engine);
    WorldPointerBridge(const WorldPointerBridge&) = delete;
    WorldPointerBridge& operator=(const WorldPointerBridge&) = delete;

private:
    struct Press {
        gh::Vec2 at;
        bool dragged = false;
    };
    void Process();
    void Down(int id, gh::Vec2 p);
    void Held(int id, gh::Vec2 p);
    void Up(int id, gh::Vec2 p, bool canceled);

    gh::Engine& engine_;
    gh::StageHookId hook_ = 0;
    std::map<int, Press> presses_;
};

}  // namespace gearhaven
