#pragma once
// Hides the waypoint markers of a route root when the scene starts: the root's own mesh and, below
// it, the first mesh found on each branch. Objects marked OxPathNotRemove keep theirs, and so does
// everything below them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

class OxPathNotRemove : public gh::Component {
public:
    static void Describe(gh::TypeBuilder<OxPathNotRemove>& t);
};

class OxPathRemoveMeshRender : public gh::Component {
public:
    bool Remove = false;
    bool destroySelf = false;

    void Awake() override;

    static void Describe(gh::TypeBuilder<OxPathRemoveMeshRender>& t);

private:
    void StripChildren(gh::SceneObject& object);
};
