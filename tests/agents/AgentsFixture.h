#pragma once
// A test engine with the world, animation, framework and agent types, scenes built from JSON
// text, a fake path search (instant or delayed, optionally failing) and an overhead camera
// looking at the origin (agents near the origin are on screen, agents at x = 1000 are not).

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/data/ObjectLoader.h"
#include "engine/nav/Nav.h"
#include "engine/world/World.h"
#include "src/agents/AgentsTypes.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/routes/TargetBase.h"
#include "src/framework/FrameworkTypes.h"
#include "src/framework/OxPool.h"
#include "tests/support/EngineFixture.h"

namespace agentstest {

// Answers with the straight segment, or a scripted list of points, or an error.
class FakeSearch : public gh::nav::PathSearch {
public:
    int calls = 0;
    int failNext = 0;                     // this many searches fail
    std::vector<gh::Vec3> scripted;       // when set, the answer (instead of the segment)
    void Search(const gh::Vec3& start, const gh::Vec3& end, gh::nav::Path& path) override {
        ++calls;
        path.vectorPath.clear();
        if (failNext > 0) {
            --failNext;
            path.error = true;
            return;
        }
        if (!scripted.empty()) {
            path.vectorPath = scripted;
            return;
        }
        path.vectorPath.push_back(start);
        path.vectorPath.push_back(end);
    }
};

// A point that counts arrival notices (and otherwise keeps the agent).
class CountingPoint : public TargetBase {
public:
    int reached = 0;
    float Weight() override { return 1.0f; }
    int TotalAICount() override { return 0; }
    void Init() override {}
    void OnReached(OxAILerp*) override { ++reached; }
    void CallBack(OxAILerp*, const WaitingAction&) override {}
    void CallBackForDestroyFirstAI(OxAILerp*) override {}
};

class AgentsTest : public gh::test::EngineFixture {
protected:
    FakeSearch search;
    int scenes_ = 0;

    void SetUp() override {
        gh::RegisterWorldTypes(registry);
        gh::RegisterAnimTypes(registry);
        RegisterFrameworkTypes(registry);
        RegisterAgentsTypes(registry);
        registry.Register<CountingPoint>("CountingPoint");
        gh::nav::NavSystem::Of(engine).SetSearch(&search);
    }
    void TearDown() override { gh::nav::NavSystem::Of(engine).SetSearch(nullptr); }

    // Loads `objects` (a JSON array of scene entries) as the active scene, with the camera.
    void LoadScene(const std::string& objectsJson, bool withCamera = true) {
        nlohmann::json doc = nlohmann::json::parse("{\"objects\": " + objectsJson + "}");
        if (withCamera)
            doc["objects"].push_back(nlohmann::json::parse(
                R"({"name": "Camera", "tag": "MainCamera", "transform": {"pos": [0, 100, 0], "rot": [90, 0, 0]},
                    "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 60}}]})"));
        const std::string sceneName = "AgentsTest" + std::to_string(++scenes_);
        engine.sceneManager().AddScene(sceneName, [this, doc](gh::Scene&) {
            gh::LoadResult r = gh::ObjectLoader::Load(engine, doc, "AgentsTest");
            for (const std::string& e : r.errors) ADD_FAILURE() << e;
            return r.ok();
        });
        ASSERT_TRUE(engine.sceneManager().LoadScene(sceneName));
    }

    // A clone of the (inactive) template object `name`, placed at `pos` and activated.
    OxAILerp* Spawn(const std::string& name, gh::Vec3 pos = {}) {
        gh::SceneObject* t = gh::SceneObject::Find(name);
        if (!t) {
            t = FindInactive(name);
        }
        EXPECT_NE(t, nullptr) << name;
        if (!t) return nullptr;
        auto& pool = Oxbow::OxPool::Instance();
        const std::string poolName = name + "#" + std::to_string(t->instanceId());
        pool.Regist(poolName, t, 0);
        gh::SceneObject* o = pool.Create(poolName);
        o->transform()->SetPosition(pos);
        o->SetActive(true);
        return o->GetComponent<OxAILerp>();
    }

    static gh::SceneObject* FindInactive(const std::string& name) {
        for (OxAILerp* a : gh::Object::FindObjectsOfType<OxAILerp>(true))
            if (a->gameObject()->name == name) return a->gameObject();
        return nullptr;
    }

    template <class T>
    T* Get(const std::string& objectName) {
        gh::SceneObject* o = gh::SceneObject::Find(objectName);
        EXPECT_NE(o, nullptr) << objectName;
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Frames until `pred` holds (at most `maxFrames`); true when it did.
    template <class P>
    bool StepUntil(P pred, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
};

// An agent template entry (inactive), for LoadScene.
inline std::string AgentTemplate(const std::string& name, const std::string& kind, const std::string& fields = "",
                                 const std::string& extraComponents = "") {
    return R"({"name": ")" + name + R"(", "active": false, "components": [{"type": "OxAILerp", "fields": {"AIEnum": ")" +
           kind + "\"" + (fields.empty() ? "" : ", " + fields) + "}}" +
           (extraComponents.empty() ? "" : ", " + extraComponents) + "]}";
}

}  // namespace agentstest
