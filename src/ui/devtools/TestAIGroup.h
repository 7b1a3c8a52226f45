#pragma once
// TestAIGroup: a group of agents placed in a test scene as its children. At creation every active
// child with an agent joins the group, in child order; the scene's button sends them all on to
// their next target.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "src/agents/OxAILerp.h"

class TestAIGroup : public gh::Component {
public:
    std::vector<gh::Ref<OxAILerp>> aiList;

    void Awake() override;
    // The button handler.
    void OnSearchPathBtnClicked();

    static void Describe(gh::TypeBuilder<TestAIGroup>& t);
};
