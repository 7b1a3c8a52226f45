// The content check of the tutorial's targets: each finger step names a marker in its screen or
// in what the scene shows, and a name several markers match needs one exact match.
#include <gtest/gtest.h>

#include "tools/contentcheck/GuideCheck.h"

namespace {

using contentcheck::GuideStep;
using contentcheck::GuideTargetProblems;
using contentcheck::MarkerPlaces;

TEST(GuideTargets, EachFingerStepNamesOneMarkerItCanFind) {
    const MarkerPlaces markers = {{"", {"btnHomeBuild", "balloon"}},
                                  {"UPGRADE", {"btnUpgradeMachine", "返回", "返回升级"}},
                                  {"PARK", {"返回", "停车场"}},
                                  {"BUILD", {""}}};
    struct Case {
        GuideStep step;
        std::string problem;  // empty: none
    };
    const Case cases[] = {
        {{29, "btnHomeBuild", ""}, ""},
        {{103, " balloon ", ""}, ""},
        {{12, "btnUpgradeMachine", "UPGRADE"}, ""},
        {{14, "返回升级", "UPGRADE"}, ""},
        {{20, "返回停车场", "PARK"}, "step 20: \"返回停车场\" matches 2 markers in the scene or the screen PARK and none exactly"},
        {{12, "btnUpgradeMachine", ""}, "step 12: no marker named \"btnUpgradeMachine\" in the scene"},
        {{31, "btnBuildItem2", "BUILD"}, "step 31: no marker named \"btnBuildItem2\" in the scene or the screen BUILD"},
        {{18, "btnUpgradeTCC", "PARK"}, "step 18: no marker named \"btnUpgradeTCC\" in the scene or the screen PARK"},
    };
    for (const Case& c : cases) {
        const auto problems = GuideTargetProblems(1, {c.step}, markers);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.step.id << ": " << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.step.id;
            EXPECT_EQ(problems[0], "tables/map1/TalkData: " + c.problem);
        }
    }
}

}  // namespace
