#pragma once
// Shared pieces of the animation tests: a component whose methods clip events call, and
// clips written in their file form.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "tests/support/EngineFixture.h"

namespace animtest {

using Lines = std::vector<std::string>;
inline Lines g_calls;

class Marker final : public gh::Asset {};

// Receives clip events and writes what it got into g_calls.
class Probe : public gh::Component {
public:
    std::string tagText = "";
    void Mark() { g_calls.push_back(tagText + "Mark"); }
    void Note(std::string s) { g_calls.push_back(tagText + "Note:" + s); }
    void Float(float f) { g_calls.push_back(tagText + "Float:" + std::to_string(f)); }
    void Int(int i) { g_calls.push_back(tagText + "Int:" + std::to_string(i)); }
    void Obj(gh::SceneObject* o) { g_calls.push_back(tagText + "Obj:" + (o ? o->name : "null")); }
    void Mat(std::shared_ptr<Marker> m) { g_calls.push_back(tagText + "Mat:" + (m ? m->path : "null")); }
    // Pauses the object's clip where this event stands (as a station does for its worker).
    void Pause() {
        g_calls.push_back(tagText + "Pause");
        if (auto* p = GetComponent<gh::ClipPlayer>()) p->SetSpeed(pauseClip, 0.0f);
    }
    void Kill() {
        g_calls.push_back(tagText + "Kill");
        gh::Object::Destroy(gameObject());
    }
    std::string pauseClip = "work";
    static void Describe(gh::TypeBuilder<Probe>& t) {
        t.Method("Mark", &Probe::Mark)
            .Method("Note", &Probe::Note)
            .Method("Float", &Probe::Float)
            .Method("Int", &Probe::Int)
            .Method("Obj", &Probe::Obj)
            .Method("Mat", &Probe::Mat)
            .Method("Pause", &Probe::Pause)
            .Method("Kill", &Probe::Kill);
    }
};

inline std::shared_ptr<gh::AnimationClip> Clip(const std::string& json) {
    std::string error;
    auto c = gh::AnimationClip::FromText(json, &error);
    EXPECT_TRUE(c) << error;
    return c;
}

class AnimFixture : public gh::test::EngineFixture {
protected:
    void SetUp() override {
        g_calls.clear();
        gh::RegisterAnimTypes(registry);
        registry.Register<Probe>("Probe");
    }
    static Lines Take() { return std::exchange(g_calls, {}); }
};

}  // namespace animtest
