#pragma once
// ReadAnimationNameDtatCsv: the developers' comma-separated tables (one header line of column
// names, then one row a line; a comma always separates, there is no quoting) and the index of
// animation names by top and middle class built from one such table. Used by tools/animcsv.
// A value that holds a comma cannot be written in this format: SaveCsv refuses the table (and
// logs which value) rather than write it changed.

#include <map>
#include <optional>
#include <string>
#include <vector>

// A table of named text columns.
struct CsvTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;  // each as long as `columns`
};

struct AnimZhongLei {
    std::string zhongLei;
    std::vector<std::string> xiaoLei;  // animation names, in file order
};

struct AnimDaLei {
    std::string DaLei;
    std::map<std::string, AnimZhongLei> ZhongLeiDict;
};

class ReadAnimationNameDtatCsv {
public:
    static inline std::map<std::string, AnimDaLei> allAnimDict;

    // The table of a file whose line n (from 1) names the columns; nothing (logged) for an empty
    // path, a file that cannot be read or a row with more fields than there are columns.
    static std::optional<CsvTable> ReadCsv(const std::string& filePath, int n);
    // Writes the table; false (nothing written, logged) for no table, no rows, a value with a
    // comma in it, or a file that cannot be written.
    static bool SaveCsv(const std::optional<CsvTable>& table, const std::string& filePath);
    // Fills allAnimDict from the table at `filePath` (top, middle, name in fields 0, 1, 2).
    static bool LoadK(const std::string& filePath);
    // Writes the demo table.
    static bool SaveK(const std::string& filePath);
};
