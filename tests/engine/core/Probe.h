#pragma once
// Test components that record their hooks into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace gh::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Records "<label>.<Hook>" for every hook.
class Probe : public Component {
public:
    std::string label = "probe";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// Records with a label set at creation (for components added by type only).
template <int N>
class Tagged : public Probe {
public:
    Tagged() { label = "T" + std::to_string(N); }
};

inline std::vector<std::string> TakeJournal() {
    auto j = Journal();
    Journal().clear();
    return j;
}

}  // namespace gh::test
