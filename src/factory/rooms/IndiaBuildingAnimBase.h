#pragma once
// The second map's twin of RoomAnimBase: the same clip operations, except that Play always starts
// the clip from its beginning (it stops, and so rewinds, the clip first).

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/AgentWorld.h"

class IndiaBuildingAnimBase : public gh::Component, public AgentRoomAnim {
public:
    gh::Ref<gh::ClipPlayer> animation_;
    std::string animName;
    bool isFirst = true;

    virtual void Init(const std::string& name) { animName = name; }
    void Play() override;
    virtual void Pause();
    virtual void PauseFirst();
    virtual void BackPlay();
    void Continue() override;

    void Awake() override;

    static void Describe(gh::TypeBuilder<IndiaBuildingAnimBase>& t);

private:
    void SetSpeed(float speed);
};
