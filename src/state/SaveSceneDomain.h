#pragma once
// The root save record: one map record per bought map, the tutorial flags that span maps and
// the map to play. Stored whole under one key of the record file.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "engine/platform/RecordFields.h"
#include "src/state/GameDataDomain.h"

struct SaveSceneDomain {
    static constexpr std::string_view kRecordName = "SaveSceneDomain";

    std::map<std::int32_t, GameDataDomain> sceneDomainDict;  // map records by map number
    std::int32_t sceneNum = 1;                               // the map to load and play
    std::int32_t guidContinueID = -1;                        // tutorial step to continue from
    std::int32_t sceneCanvasShowItemNum = 0;
    bool guid1Over = false;
    bool guid2Over = false;
    bool guid3Over = false;
    bool guid4Over = false;
    bool guidBallonOver = false;
    bool guidSpeedOver = false;
    std::int32_t pelinBuildID = 0;  // buildings bought through the build list

    // Gives every map record one shared shop table, merged in map order: an item id seen in
    // several maps keeps the first map's item (id and matching text) with the level of the last.
    // Returns the shared table.
    std::shared_ptr<ShopTable> ShareShopDict();

    // A copy that shares nothing with this record: maps sharing one shop table here share one
    // new table in the copy. Safe to read on another thread while this record changes.
    SaveSceneDomain Snapshot() const;

    static void Describe(gh::RecordFields<SaveSceneDomain>& f) {
        f.Field("sceneDomainDict", &SaveSceneDomain::sceneDomainDict)
            .Field("sceneNum", &SaveSceneDomain::sceneNum)
            .Field("guidContinueID", &SaveSceneDomain::guidContinueID)
            .Field("sceneCanvasShowItemNum", &SaveSceneDomain::sceneCanvasShowItemNum)
            .Field("guid1Over", &SaveSceneDomain::guid1Over)
            .Field("guid2Over", &SaveSceneDomain::guid2Over)
            .Field("guid3Over", &SaveSceneDomain::guid3Over)
            .Field("guid4Over", &SaveSceneDomain::guid4Over)
            .Field("guidBallonOver", &SaveSceneDomain::guidBallonOver)
            .Field("guidSpeedOver", &SaveSceneDomain::guidSpeedOver)
            .Field("pelinBuildID", &SaveSceneDomain::pelinBuildID);
    }
};
