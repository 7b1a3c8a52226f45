/*
 * Awake gathers the agents once, and the button handler later walks that list and moves each agent
 * that still exists.
 */
#include "src/ui/devtools/TestAIGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void TestAIGroup::Awake() {
    aiList.clear();
    gh::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        gh::SceneObject* child = t->GetChild(i)->gameObject();
        // A child that is inactive now stays out of the group even if it is switched on later,
        // since the list is filled only here.
        if (!child->activeSelf()) continue;
        if (OxAILerp* ai = child->GetComponent<OxAILerp>()) aiList.emplace_back(ai);
    }
}

void TestAIGroup::OnSearchPathBtnClicked() {
    for (const gh::Ref<OxAILerp>& ref : aiList)
        if (OxAILerp* ai = ref.Get()) ai->MoveToNextTarget(false);
}

void TestAIGroup::Describe(gh::TypeBuilder<TestAIGroup>& t) {
    t.Base<gh::Component>().Method("OnSearchPathBtnClicked", &TestAIGroup::OnSearchPathBtnClicked);
}
