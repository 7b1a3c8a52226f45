#pragma once
// The folder that holds the player's files: saves, stored settings, the install id and the
// configuration file. By default `$XDG_DATA_HOME/gearhaven`, else `~/.local/share/gearhaven`;
// the `--data-dir` option and tests point it elsewhere with Set before anything is opened.

#include <filesystem>

namespace gh {

class DataDir {
public:
    // The folder in use: the one given to Set, else Default().
    static std::filesystem::path Path();
    static std::filesystem::path Default();
    static void Set(std::filesystem::path folder);
    static void Reset();  // back to Default()

    // Creates the folder when missing; false (logged) when that fails.
    static bool Ensure(const std::filesystem::path& folder);
};

}  // namespace gh
