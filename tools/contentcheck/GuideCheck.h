#pragma once
// The tutorial's targets: every step row that shows the finger names a marker (FingerPointObj)
// that the step can find, in the screen the step opens or in what the scene always shows (the
// scene, the canvases it places and the home screen). A name matches a marker whose name it
// contains; several matches need one exact name among them.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/contentcheck/ContentCheck.h"

namespace contentcheck {

struct GuideStep {
    int id = 0;
    std::string fingerPointName;
    std::string showUICanvas;  // a screen id's name, or empty
};

// Marker names by place: "" for the scene, else a screen id's name ("UPGRADE").
using MarkerPlaces = std::map<std::string, std::set<std::string>>;

std::vector<std::string> GuideTargetProblems(int map, const std::vector<GuideStep>& steps, const MarkerPlaces& markers);

void CheckGuideTargets(Checker& c);

}  // namespace contentcheck
