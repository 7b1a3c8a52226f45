#pragma once
// Checks of the screens' canvases (content/ui/canvas/*.json) and of the rows they copy
// (content/ui/items/*.json), for the content check and its
// tests. Each problem is one line naming the canvas and the object:
//   - the canvas loads without errors and its root is named after its file;
//   - every reference and asset field of the game's components is set (unless the
//     field is optional) — the loader has already resolved those that are set;
//   - pictures exist or are listed as absent; panels and buttons that play a preset have one;
//     LocalizeK keys are in the text tables of both maps;
//   - a screen button that opens or closes a screen names a screen id;
//   - a canvas with a CanvasAnimationManager has a tween, or an end listener or panel that
//     hides it, so that it disappears when hidden;
//   - content/ui/canvas/absent.txt lists exactly the screens without a canvas file.
// The engine must have the game's types and asset kinds registered.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "tools/contentcheck/ContentCheck.h"

namespace contentcheck {

struct CanvasCheckContext {
    std::filesystem::path contentDir;         // the folder holding ui/canvas and tables
    std::set<std::string> absentResources;    // resource paths known to be missing
    std::vector<std::set<std::string>> textKeys;  // the text keys of each map's table
};

// Reads absent-resources.txt and both maps' LocalizationData.tsv under `contentDir`.
CanvasCheckContext LoadCanvasCheckContext(const std::filesystem::path& contentDir);

// One canvas template by resource path ("ui/canvas/Canvas_task").
std::vector<std::string> CheckCanvas(gh::Engine& engine, std::string_view resourcePath,
                                     const CanvasCheckContext& context);

// Every canvas file and the absent list.
std::vector<std::string> CheckAllCanvases(gh::Engine& engine, const CanvasCheckContext& context);

// The family of the content check: the game's canvases under content/.
void CheckCanvases(Checker& c);

}  // namespace contentcheck
