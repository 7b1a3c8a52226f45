// savegen: writes a debug save "ghvn" into a data folder, so that the game can be started on a
// chosen map without playing up to it.
//
//   savegen map2 DIR   a save whose first map is past its tutorial and that plays the second map,
//                      arriving there for the first time
//
// The save is written with the same password setting as the game reads it with.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/DataDir.h"
#include "engine/platform/SaveStore.h"
#include "src/framework/OxSave.h"
#include "src/state/SaveSceneDomain.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "map2") {
        std::cerr << "usage: savegen map2 DIR\n";
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::absolute(argv[2], ec);
    if (ec || !gh::DataDir::Ensure(dir)) {
        std::cerr << "savegen: cannot use the data folder " << argv[2] << "\n";
        return 1;
    }
    gh::DataDir::Set(dir);
    SaveSceneDomain record;
    record.sceneNum = 2;
    record.guid1Over = true;
    GameDataDomain first;
    first.sceneNum = 1;
    first.guidDomain.isOverGuid = true;
    record.sceneDomainDict.emplace(1, first);  // the second map's record is made on arrival
    try {
        gh::SaveStore store(Oxbow::OxSave::Instance().Settings());
        store.Save<std::string>("ghvn", "FileName", "ghvn");
        store.Save("ghvn", "qorv123", record);
    } catch (const gh::SaveStoreError& e) {
        std::cerr << "savegen: " << e.what() << "\n";
        return 1;
    }
    std::cout << "savegen: wrote " << (dir / "ghvn.sav").string() << " (plays map 2)\n";
    return 0;
}
