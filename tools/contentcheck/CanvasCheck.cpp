/*
 * Checks the canvas and item templates and some map tables, and gathers what is wrong as text
 * lines of the form "place: message". LoadCanvasCheckContext reads the lists of known absences and
 * the text keys once, and the other checks share that context. CheckAllCanvases checks the tables
 * first, then loads each template through CheckCanvas, which walks its object tree with a
 * CanvasChecker, and last compares the canvas files with the list of screens. CheckCanvases splits
 * the lines again and hands them to the Checker.
 */
#include "tools/contentcheck/CanvasCheck.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/anim/Anim.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"
#include "src/data/LocalizeK.h"
#include "src/ui/CanvasTable.h"
#include "src/ui/Canvas_FlowIcon.h"
#include "src/ui/anim/CanvasAnimationManager.h"
#include "src/ui/anim/FadeK.h"
#include "src/ui/anim/MoveK.h"
#include "src/ui/anim/QorvBtnAnim.h"
#include "src/ui/anim/QorvPanelAnim.h"
#include "src/ui/buttons/BtnSound.h"

namespace contentcheck {

namespace {

// Relative to the content folder; it also serves as the place named in problems about the list
// itself.
constexpr std::string_view kAbsentList = "ui/canvas/absent.txt";

// Trailing spaces and carriage returns are cut so that names compare equal whatever line ends the
// file has. A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // Tested after the trimming, so a line of spaces counts as empty. A '#' starts a comment
        // only in the first column.
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

// Types whose fields the check leaves alone: the engine's own, and the text labels, which find
// their label when they start.
const std::set<std::string>& UncheckedTypeNames() {
    // Built on the first call and kept. The engine's types are registered in a scratch registry,
    // because the running one may hold the game's types as well and those must be checked. Names
    // are copied as strings since the scratch registry dies with the lambda.
    static const std::set<std::string> names = [] {
        gh::TypeRegistry scratch;
        gh::RegisterCoreTypes(scratch);
        gh::RegisterInputTypes(scratch);
        gh::RegisterWorldTypes(scratch);
        gh::RegisterUiTypes(scratch);
        gh::RegisterAnimTypes(scratch);
        gh::RegisterTweenTypes(scratch);
        std::set<std::string> n{"LocalizeK", "LocalizeK2"};
        for (const gh::TypeInfo* t : scratch.All()) n.insert(t->name);
        return n;
    }();
    return names;
}

// Visits a parent before its children and reads the child count as it goes, so the callback should
// not add, remove or reorder objects.
void WalkTree(gh::SceneObject& o, const std::function<void(gh::SceneObject&)>& f) {
    f(o);
    gh::Transform* t = o.transform();
    for (int i = 0; i < t->childCount(); ++i) WalkTree(*t->GetChild(i)->gameObject(), f);
}

// The kinds that play a preset and therefore need one assigned; a panel with another kind may
// leave its preset empty.
bool IsPlaying(gh::UIAnimKind kind) {
    return kind == gh::UIAnimKind::Show || kind == gh::UIAnimKind::Hide || kind == gh::UIAnimKind::Punch;
}

// Checks one loaded template. The context is held by reference and must outlive the checker. Run
// moves the collected problems out, so a checker is good for a single run.
class CanvasChecker {
public:
    CanvasChecker(gh::Engine& engine, std::string_view path, const CanvasCheckContext& context)
        : registry_(gh::TypeRegistry::Of(engine)), path_(path), context_(context) {}

    std::vector<std::string> Run(gh::SceneObject& root) {
        // The last part of the resource path, so "ui/canvas/Canvas_FlowIcon" asks for a root named
        // "Canvas_FlowIcon".
        const std::string fileName = std::filesystem::path(path_).filename().string();
        if (root.name != fileName) Problem(root, "the root object is not named '" + fileName + "'");
        WalkTree(root, [this](gh::SceneObject& o) { CheckObject(o); });
        CheckDisappears(root);
        return std::move(problems_);
    }

private:
    // The ": " after the path matters: CheckCanvases cuts the line at the first one to separate
    // place and message.
    void Problem(const gh::SceneObject& o, const std::string& what) {
        problems_.push_back(path_ + ": object '" + o.name + "': " + what);
    }

    void CheckObject(gh::SceneObject& o) {
        for (int i = 1; i < o.componentCount(); ++i) {
            gh::Component* c = o.GetComponentAt(i);
            // Empty slots and types the registry does not know have no field list to go through,
            // so they are passed over here. The checks below look components up by class instead.
            const gh::TypeInfo* type = c ? registry_.TypeOf(*c) : nullptr;
            if (!type) continue;
            if (!UncheckedTypeNames().count(type->name)) CheckFields(o, *c, *type);
        }
        // An empty sprite name is allowed. A named picture may be missing only if the absent
        // resources list has it.
        for (auto* image : o.GetComponents<gh::Image>())
            if (!image->sprite.empty() && !registryResources().Exists(image->sprite) &&
                !context_.absentResources.count(image->sprite))
                Problem(o, "picture '" + image->sprite + "' is missing");
        for (auto* panel : o.GetComponents<QorvPanelAnim>()) {
            if (IsPlaying(panel->animTypeShow) && !panel->animShow) Problem(o, "QorvPanelAnim: no show preset");
            if (IsPlaying(panel->animTypeHide) && !panel->animHide) Problem(o, "QorvPanelAnim: no hide preset");
        }
        // A button marked doimmediately needs no preset.
        for (auto* button : o.GetComponents<QorvBtnAnim>())
            if (!button->doimmediately && !button->animShow) Problem(o, "QorvBtnAnim: no punch preset");
        // The canvas type matters only when the sound button also controls a canvas; an empty name
        // from the canvas table means the value is not a screen.
        for (auto* sound : o.GetComponents<BtnSound>())
            if (sound->canCtrlUICanvas && canvas_table::CanvasName(sound->typeCanvas).empty())
                Problem(o, "BtnSound: typeCanvas '" + gh::EnumInfo<CanvasTypeK>::ToString(sound->typeCanvas) +
                               "' is not a screen");
        // The key has to be in the texts of each map, so one label can give a problem per map. The
        // index starts at 0, hence the + 1: textKeys[0] belongs to map 1.
        for (auto* label : o.GetComponents<LocalizeK>()) {
            const std::string key(gh::EnumInfo<LocalEnum>::Name(label->localEnum));
            for (std::size_t map = 0; map < context_.textKeys.size(); ++map)
                if (!context_.textKeys[map].count(key))
                    Problem(o, "LocalizeK: text key '" + key + "' is not in the texts of map " +
                                   std::to_string(map + 1));
        }
    }

    // A field counts as required unless it was registered as optional, so a new reference that may
    // stay empty has to be marked optional or it is reported here.
    void CheckFields(gh::SceneObject& o, gh::Component& c, const gh::TypeInfo& type) {
        for (const auto& match : registry_.AllFields(type)) {
            const gh::FieldInfo& field = *match.field;
            if (field.optional) continue;
            void* address = registry_.FieldAddress(c, match);
            if (!address) continue;
            if (!IsSet(*field.type, address))
                Problem(o, "component '" + type.name + "': field '" + field.name + "' is not set");
        }
    }

    // Only object, component and asset references can be unset. Numbers, texts and other plain
    // values pass, since any value of theirs may be intended.
    static bool IsSet(const gh::FieldType& type, void* address) {
        switch (type.kind) {
            case gh::FieldKind::ObjectRef:
            case gh::FieldKind::ComponentRef: return type.getRef(address) != nullptr;
            case gh::FieldKind::Asset: return type.getAsset(address) != nullptr;
            // A list of references fails on its first null element, so {a, null, b} is not set. An
            // empty list passes, as do lists of plain values, whose elements are not looked at.
            case gh::FieldKind::List: {
                const gh::FieldType* element = type.element;
                if (!element || (element->kind != gh::FieldKind::ObjectRef &&
                                 element->kind != gh::FieldKind::ComponentRef && element->kind != gh::FieldKind::Asset))
                    return true;
                for (std::size_t i = 0; i < type.listSize(address); ++i)
                    if (!IsSet(*element, type.listAt(address, i))) return false;
                return true;
            }
            default: return true;
        }
    }

    // A canvas with a CanvasAnimationManager needs at least one thing in its tree that can end the
    // hiding. Both flags are gathered over the whole tree before the verdict, because the manager
    // and the tween may sit on different objects. Canvases without the manager are not asked.
    void CheckDisappears(gh::SceneObject& root) {
        bool hasManager = false, hides = false;
        WalkTree(root, [&](gh::SceneObject& o) {
            if (o.GetComponent<CanvasAnimationManager>()) hasManager = true;
            if (o.GetComponent<MoveK>() || o.GetComponent<FadeK>()) hides = true;
            // A panel with an end listener counts on any object. Without a listener it counts only
            // on the root, and only if it is not marked isTest.
            for (auto* panel : o.GetComponents<QorvPanelAnim>())
                if (!panel->endEvent.calls.empty() || (!panel->isTest && &o == &root)) hides = true;
        });
        if (hasManager && !hides)
            Problem(root, "CanvasAnimationManager: no tween or end listener hides the canvas");
    }

    gh::Resources& registryResources() { return gh::Resources::Current(); }

    gh::TypeRegistry& registry_;
    std::string path_;
    const CanvasCheckContext& context_;
    std::vector<std::string> problems_;
};

}  // namespace

// Key sets are pushed in map order, and the label check turns their index back into the map
// number. A map whose text file cannot be read still gets an empty set, so every checked label is
// then reported for that map.
CanvasCheckContext LoadCanvasCheckContext(const std::filesystem::path& contentDir) {
    CanvasCheckContext context;
    context.contentDir = contentDir;
    for (const std::string& line : ReadLines(contentDir / "tables/absent-resources.txt"))
        context.absentResources.insert(line);
    for (const char* map : {"map1", "map2"}) {
        std::set<std::string> keys;
        std::ifstream in(contentDir / "tables" / map / "LocalizationData.tsv");
        std::string line;
        std::getline(in, line);  // header: id, btnKey, ...
        while (std::getline(in, line)) {
            std::istringstream cells(line);
            std::string id, key;
            // The key is the second column; a line with fewer than two cells is ignored.
            if (std::getline(cells, id, '\t') && std::getline(cells, key, '\t')) keys.insert(key);
        }
        context.textKeys.push_back(std::move(keys));
    }
    return context;
}

std::vector<std::string> CheckCanvas(gh::Engine& engine, std::string_view resourcePath,
                                     const CanvasCheckContext& context) {
    // Load errors come first in the result, then what the checker finds in the tree.
    std::vector<std::string> problems;
    gh::SceneObject* root = nullptr;
    {
        // Captures only for the length of this block, so that errors logged while loading become
        // problems of this template. Lines of other levels are dropped.
        gh::LogCapture log;
        root = gh::Resources::Of(engine).Get<gh::SceneObject>(resourcePath);
        for (const auto& [level, line] : log.Lines())
            if (level == gh::LogLevel::Error) problems.push_back(std::string(resourcePath) + ": " + line);
    }
    // Errors caught above are kept alongside this line, so the reason for the failure is not lost.
    if (!root) {
        problems.push_back(std::string(resourcePath) + ": does not load");
        return problems;
    }
    std::vector<std::string> more = CanvasChecker(engine, resourcePath, context).Run(*root);
    problems.insert(problems.end(), more.begin(), more.end());
    return problems;
}

// The station upgrade screen reads sub-stages 1 to 15 of every station of each map.
static void CheckSubStageRows(const CanvasCheckContext& context, std::vector<std::string>& problems) {
    for (const char* map : {"map1", "map2"}) {
        const std::filesystem::path file = context.contentDir / "tables" / map / "UpgradeCanavsConfigData.tsv";
        std::ifstream in(file);
        std::string line;
        if (!std::getline(in, line)) continue;  // no table of this map in this content
        // Sub-stage ids found for each station. Stations are known only from their rows, so one
        // with no usable row at all goes unnoticed here.
        std::map<std::string, std::set<int>> stages;
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
            if (cells.size() < 4) continue;
            // Column 3 is the station and column 1 the sub-stage, hence the four cells required
            // above. Text that is not a number becomes 0, which lies outside 1 to 15 and fills no
            // gap.
            stages[cells[3]].insert(std::atoi(cells[1].c_str()));
        }
        for (const auto& [station, ids] : stages)
            for (int id = 1; id <= 15; ++id)
                if (!ids.count(id))
                    problems.push_back(std::string("tables/") + map + "/UpgradeCanavsConfigData: station '" + station +
                                       "' has no sub-stage row " + std::to_string(id));
    }
}

// The rows of a table file as cells, the header dropped.
static std::vector<std::vector<std::string>> TableRows(const std::filesystem::path& file) {
    // A missing file and a file with only a header both give no rows; callers cannot tell them
    // apart.
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line)) return rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        // An empty cell at the very end of a line is not produced: "a\tb\t" gives two cells.
        // Callers must check the size before reading a late column.
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        // A blank line yields no cells and is dropped, so callers may read cells[0] without a
        // check.
        if (!cells.empty()) rows.push_back(std::move(cells));
    }
    return rows;
}

// The shop lists its rows by ids 1, 2, 3 ...; the staff market draws a tier 1 to 5 and needs a
// row of each; every timed boost kind needs a countdown icon of its own.
static void CheckShopAndRecruitRows(gh::Engine& engine, const CanvasCheckContext& context,
                                    std::vector<std::string>& problems) {
    // Stays 0 when the template or its component is missing, so a single timed kind is then enough
    // for a problem.
    std::size_t icons = 0;
    if (auto* pool = gh::Resources::Of(engine).Get<gh::SceneObject>("ui/canvas/Canvas_FlowIcon"))
        if (auto* flow = pool->GetComponent<Canvas_FlowIcon>()) icons = flow->iconList.size();
    for (const char* map : {"map1", "map2"}) {
        const std::filesystem::path tables = context.contentDir / "tables" / map;
        const auto shop = TableRows(tables / "ShopData.tsv");
        std::set<int> ids;
        for (const auto& cells : shop) ids.insert(std::atoi(cells[0].c_str()));
        // Counts up to the number of rows, not to the highest id. Ids 1, 2, 4 are three rows, so 3
        // is reported; a duplicate such as 1, 2, 2 leaves the same gap.
        for (int id = 1; id <= static_cast<int>(shop.size()); ++id)
            if (!ids.count(id))
                problems.push_back(std::string("tables/") + map + "/ShopData: no row with id " + std::to_string(id) +
                                   " (the shop lists ids 1 to the row count)");
        const auto recruit = TableRows(tables / "RecuitData.tsv");
        // Without any rows the map is skipped, instead of reporting all five tiers as missing.
        if (recruit.empty()) continue;
        std::set<std::string> tiers;
        std::set<std::string> timedKinds;
        for (const auto& cells : recruit) {
            if (cells.size() < 10) continue;
            tiers.insert(cells[6]);
            // Only rows with "1" in column 8 are timed. The set counts a kind once however many
            // rows share it.
            if (cells[8] == "1") timedKinds.insert(cells[9]);
        }
        for (int tier = 1; tier <= 5; ++tier)
            if (!tiers.count(std::to_string(tier)))
                problems.push_back(std::string("tables/") + map + "/RecuitData: no row of tier " + std::to_string(tier));
        // Compares only the counts: four timed kinds with three icons is a problem, but which icon
        // belongs to which kind is not checked.
        if (timedKinds.size() > icons)
            problems.push_back(std::string("tables/") + map + "/RecuitData: " + std::to_string(timedKinds.size()) +
                               " timed boost kinds but " + std::to_string(icons) +
                               " countdown icons in ui/canvas/Canvas_FlowIcon");
    }
}

std::vector<std::string> CheckAllCanvases(gh::Engine& engine, const CanvasCheckContext& context) {
    std::vector<std::string> problems;
    CheckSubStageRows(context, problems);
    CheckShopAndRecruitRows(engine, context, problems);
    const std::filesystem::path folder = context.contentDir / "ui/canvas";
    std::set<std::string> absent;
    for (const std::string& line : ReadLines(context.contentDir / kAbsentList)) absent.insert(line);

    // Names of the canvas files found, noted before each is checked, so a canvas that fails to
    // load is not also reported as having no file.
    std::set<std::string> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. The screens then show up below as having no canvas, unless they are listed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path file = entry.path();
        if (file.extension() != ".json") continue;
        const std::string name = file.stem().string();
        files.insert(name);
        std::vector<std::string> more = CheckCanvas(engine, "ui/canvas/" + name, context);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    // The row and card templates the screens copy.
    for (const auto& entry : std::filesystem::directory_iterator(context.contentDir / "ui/items", error)) {
        if (entry.path().extension() != ".json") continue;
        std::vector<std::string> more = CheckCanvas(engine, "ui/items/" + entry.path().stem().string(), context);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    // Each screen must have either a canvas file or a line in the absent list, never both and
    // never neither. A new canvas therefore means removing its line from the list.
    for (CanvasTypeK type : canvas_table::AllScreens()) {
        const std::string name(canvas_table::CanvasName(type));
        const bool file = files.count(name) != 0, listed = absent.count(name) != 0;
        if (file && listed) problems.push_back(std::string(kAbsentList) + ": '" + name + "' has a canvas now");
        if (!file && !listed) problems.push_back(std::string(kAbsentList) + ": '" + name + "' has no canvas and is not listed");
    }
    // The other direction: a listed name that matches no screen, such as a misspelt one, would
    // otherwise sit in the list without effect.
    for (const std::string& name : absent) {
        bool known = false;
        for (CanvasTypeK type : canvas_table::AllScreens()) known = known || canvas_table::CanvasName(type) == name;
        if (!known) problems.push_back(std::string(kAbsentList) + ": '" + name + "' is not a screen");
    }
    return problems;
}

void CheckCanvases(Checker& c) {
    for (const std::string& line : CheckAllCanvases(c.engine(), LoadCanvasCheckContext(GH_CONTENT_DIR))) {
        // The first ": " ends the place. "ui/canvas/X: object 'Y': text" becomes "ui/canvas/X" and
        // "object 'Y': text"; the + 2 steps over the separator, and later ones stay in the
        // message.
        const std::size_t cut = line.find(": ");
        if (cut == std::string::npos)
            c.Problem("ui/canvas", line);
        else
            c.Problem(line.substr(0, cut), line.substr(cut + 2));
    }
}

}  // namespace contentcheck
