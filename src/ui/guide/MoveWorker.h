#pragma once
// A tutorial figure that walks up to three fixed curved paths (to the entrance's check gate,
// to the wardrobe, and a third), each once, when the tutorial camera guide gives the matching
// go signal. A walk lasts 30 s on the tween's clock played `timeScale` times faster. Walks
// asked in the same frame run one after the other; a path without way points is skipped.

#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/tween/Tween.h"

class MoveWorker : public gh::Component {
public:
    std::vector<gh::Ref<gh::Transform>> pathAJJ, pathGYS, pathGZT;
    float timeScale = 10.0f;
    bool canGotoGYS = true, canGotoZK = true, canGotoGZT = true;

    static constexpr float kWalkSeconds = 30.0f;
    static constexpr int kResolution = 100;

    int walksStarted = 0;  // walks begun in this scene

    void Update() override;
    void OnDisable() override;

    static void Describe(gh::TypeBuilder<MoveWorker>& t);

private:
    void Ask(const std::vector<gh::Ref<gh::Transform>>& path);
    void StartNext();
    std::deque<const std::vector<gh::Ref<gh::Transform>>*> waiting_;
    gh::Tween walk_;
};
