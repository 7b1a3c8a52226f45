// Pictures that the screens load by paths built from table rows: each names a file in content/ or
// is listed in content/tables/absent-resources.txt as knowingly absent (the game then draws the
// element's colour and name). The list holds nothing else.

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/content/tables/ContentTables.h"

using namespace content;

namespace {

// The paths as the upgrade, statistics, build, recruit, shop and map-selection screens build them.
std::set<std::string> PicturePaths(const Table& t) {
    std::set<std::string> paths;
    for (const auto& r : t.UpgradeCanavsConfigData)
        paths.insert("ui/图标/" + r->nameDaLei + "/" + r->imgIcon);
    for (const auto& r : t.BuildCanavsConfigData) {
        paths.insert("ui/图标/" + r->nameK + "/" + r->imgIcon);
        paths.insert("ui/图标/" + r->nameK + "/" + r->imgIconBg);
    }
    for (const auto& r : t.RecuitData) {
        paths.insert("ui/招聘市场icon/" + r->pic + "-yanse");
        paths.insert("ui/招聘市场icon/" + r->pic + "-hui");
        paths.insert("ui/招聘市场icon/" + r->picBg + "-yansebg");
        paths.insert("ui/招聘市场icon/hui");
    }
    for (const auto& r : t.ShopData) paths.insert("ui/商店icon/" + std::to_string(r->ID));
    for (const auto& r : t.SceneData) paths.insert("ui/场景切换/" + std::to_string(r->carpic));
    return paths;
}

bool PictureExists(const std::string& path) {
    for (const char* ext : {".png", ".jpg"})
        if (std::filesystem::is_regular_file(std::filesystem::path(GH_CONTENT_DIR) / (path + ext)))
            return true;
    return false;
}

std::set<std::string> KnownAbsent() {
    std::set<std::string> listed;
    std::ifstream in(std::filesystem::path(GH_CONTENT_DIR) / "tables" / "absent-resources.txt");
    EXPECT_TRUE(in.good()) << "content/tables/absent-resources.txt";
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') listed.insert(line);
    return listed;
}

}  // namespace

TEST(ResourcePaths, EveryPictureARowNamesExistsOrIsListedAbsent) {
    const auto listed = KnownAbsent();
    std::set<std::string> used;
    for (int map : {1, 2}) {
        for (const auto& path : PicturePaths(*LoadMap(map))) {
            used.insert(path);
            EXPECT_TRUE(PictureExists(path) || listed.count(path)) << "map " << map << ": " << path;
        }
    }
    for (const auto& path : listed) {
        EXPECT_TRUE(used.count(path)) << path << " is listed but no row names it";
        EXPECT_FALSE(PictureExists(path)) << path << " is listed absent but exists";
    }
}
