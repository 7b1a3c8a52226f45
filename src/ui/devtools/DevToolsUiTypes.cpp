/*
 * Ties each test component class to the name it is registered under.
 */
#include "src/ui/devtools/DevToolsUiTypes.h"

#include "src/ui/devtools/TestAIGroup.h"
#include "src/ui/devtools/TestGym.h"

void RegisterUiDevToolsTypes(gh::TypeRegistry& registry) {
    registry.Register<TestGym>("TestGym");
    registry.Register<TestAIGroup>("TestAIGroup");
}
