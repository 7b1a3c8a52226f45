#pragma once
// Reads the tab-separated table sources: one file per table, "<TableName>.tsv", whose first line names
// the columns (any subset of the row class's columns, in any order) and whose other lines are rows.
// An empty cell keeps the column's default; empty lines are skipped. Every fault is reported with
// file, line and field number, and reading goes on so that one run shows them all.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/Table.h"

namespace tablec {

struct SourceError {
    std::string file;
    int line = 0;   // 1-based; 0 for a fault of the whole file
    int field = 0;  // 1-based tab-separated field; 0 for a fault of the whole line
    std::string message;

    std::string ToString() const;  // "file:line:field: message"
};

// Appends the rows of the source `text` of table `tableName` to that list of `table`; `fileLabel`
// names the source in errors. False when the name is not a table or the text has faults.
bool ReadTableSource(std::string_view tableName, std::string_view fileLabel, std::string_view text,
                     Table& table, std::vector<SourceError>& errors);

// Reads "<TableName>.tsv" of every table from `dir`. A missing table file, a .tsv file that names no
// table, and every fault inside the files are errors.
bool ReadTableSources(const std::filesystem::path& dir, Table& table, std::vector<SourceError>& errors);

}  // namespace tablec
