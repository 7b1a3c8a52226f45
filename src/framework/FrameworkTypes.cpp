#include "src/framework/FrameworkTypes.h"
#include "src/framework/OxCamera.h"

#include "src/framework/Coroutiner.h"
#include "src/framework/LoadExternResourcesL.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxCoroutine.h"
#include "src/framework/OxDontDestory.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxPool.h"
#include "src/framework/OxResource.h"
#include "src/framework/OxTime.h"
#include "src/framework/TestSound.h"

void RegisterFrameworkTypes(gh::TypeRegistry& registry) {
    registry.Register<Oxbow::OxDontDestory>("OxDontDestory");
    registry.Register<Oxbow::OxMessageT>("OxMessageT");
    registry.Register<Oxbow::OxTime>("OxTime");
    registry.Register<Oxbow::OxCoroutine>("OxCoroutine");
    registry.Register<Oxbow::Coroutiner>("Coroutiner");
    registry.Register<Oxbow::OxPool>("OxPool");
    registry.Register<Oxbow::OxCamera>("OxCamera");
    registry.Register<Oxbow::OxResource>("OxResource");
    registry.Register<LoadExternResourcesL>("LoadExternResourcesL");
    registry.Register<Oxbow::OxAudio>("OxAudio");
    registry.Register<TestSound>("TestSound");
}
