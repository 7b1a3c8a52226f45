#pragma once
// The station names the data screen lists. Not part of the save.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RecordFields.h"

struct DataGetCanvasDomain {
    static constexpr std::string_view kRecordName = "DataGetCanvasDomain";

    std::vector<std::string> buildCanvasItemNameDL{"底盘"};

    void copyData(const DataGetCanvasDomain& other) { buildCanvasItemNameDL = other.buildCanvasItemNameDL; }

    static void Describe(gh::RecordFields<DataGetCanvasDomain>& f) {
        f.Field("buildCanvasItemNameDL", &DataGetCanvasDomain::buildCanvasItemNameDL);
    }
};
