#pragma once
// The two commands of tablec: build a folder of table sources into one binary table file, and dump
// a binary table file as text (one block per table: a "== Name: n rows" line, the column names, then
// one line per row, cells written the way the sources write them).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

#include "src/data/Table.h"
#include "tools/tablec/TableSources.h"

namespace tablec {

// The table file of the sources in `dir`, or nothing (with every fault in `errors`).
std::optional<std::vector<std::uint8_t>> CompileSources(const std::filesystem::path& dir,
                                                        std::vector<SourceError>& errors);

// Writes `table` as text.
void DumpTable(const Table& table, std::ostream& out);

// Command entry points; the exit status, messages on `err`.
int BuildCommand(const std::filesystem::path& srcDir, const std::filesystem::path& outFile,
                 std::ostream& err);
int DumpCommand(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace tablec
