#pragma once
// Checks both map scenes share: where an object sits, the stages, the car path and the
// creation order of the hub, the map's scene set-up and the record manager.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Anim.h"
#include "tools/contentcheck/ContentCheck.h"

namespace contentcheck {

// "scene: Parent/Child/Name", for problem lines.
std::string ScenePlace(std::string_view scene, const gh::SceneObject& o);

// The registry opens level n by showing stages 1..n and the second child of stage n.
void CheckStages(Checker& c, const Document& doc, std::string_view scene, int stations);

// The car path's points (children of the object tagged "AllMovePoint"), with a problem when there
// are not `wanted` of them.
std::vector<gh::Transform*> CheckPath(Checker& c, const Document& doc, std::string_view scene, int wanted);

// The hub first, the scene set-up `setUp` next (its registry must hear the save's replay), the
// record manager last. The engine creates by execution order, then by file order.
void CheckCreationOrder(Checker& c, const Document& doc, std::string_view scene, const char* setUp);

// A station clip plays once per body, with one worker visit: exactly one `pause` event and one
// `end` event, the end last, and every event within the clip.
void CheckStationClipEvents(Checker& c, const std::string& where, const gh::AnimationClip& clip, const std::string& end,
                            const std::string& pause, std::string_view body);

}  // namespace contentcheck
