#pragma once
// Checks both map scenes share: where an object sits, the stages, the car path and the
// creation order of the hub, the map's scene set-up and the record manager.
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace contentcheck
