/*
 * Removes mesh renderers and colliders from a route's objects when they wake, if Remove is set.
 * Awake handles the root, then StripChildren walks down each branch.
 */
#include "src/agents/Children.h"
#include "src/agents/OxPathRemoveMeshRender.h"

#include "engine/core/Object.h"
#include "engine/world/Collider.h"
#include "engine/world/MeshRenderer.h"

namespace {

// Destroys the object's mesh renderer and collider; false when it had neither.
bool StripMesh(gh::SceneObject& object) {
    bool had = false;
    if (auto* r = object.GetComponent<gh::MeshRenderer>()) {
        gh::Object::Destroy(r);
        had = true;
    }
    if (auto* c = object.GetComponent<gh::Collider>()) {
        gh::Object::Destroy(c);
        had = true;
    }
    return had;
}

}  // namespace

void OxPathRemoveMeshRender::Awake() {
    if (!Remove) return;
    // With destroySelf already set, the root's own mesh stays and only its branches are stripped.
    if (!destroySelf) {
        destroySelf = true;
        if (!GetComponent<OxPathNotRemove>()) StripMesh(*gameObject());
    }
    StripChildren(*gameObject());
}

void OxPathRemoveMeshRender::StripChildren(gh::SceneObject& object) {
    for (gh::Transform* child : ChildrenOf(object)) {
        gh::SceneObject& c = *child->gameObject();
        if (c.GetComponent<OxPathNotRemove>()) continue;
        // The descent stops at the first object that had a renderer or collider, so anything below
        // it keeps its own.
        if (!StripMesh(c)) StripChildren(c);
    }
}

void OxPathNotRemove::Describe(gh::TypeBuilder<OxPathNotRemove>& t) { t.Base<gh::Component>(); }

void OxPathRemoveMeshRender::Describe(gh::TypeBuilder<OxPathRemoveMeshRender>& t) {
    t.Base<gh::Component>()
        .Field("Remove", &OxPathRemoveMeshRender::Remove)
        .Field("destroySelf", &OxPathRemoveMeshRender::destroySelf);
}
