#include "tools/tablec/TableCompiler.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "src/data/OxTable.h"
#include "tools/tablec/TableCells.h"
#include "tools/tablec/TableFileWriter.h"

namespace tablec {

namespace {

std::size_t RowCount(const Table& table) {
    std::size_t n = 0;
    table.ForEachList([&](std::string_view, const auto& rows) { n += rows.size(); });
    return n;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CompileSources(const std::filesystem::path& dir,
                                                        std::vector<SourceError>& errors) {
    Table table;
    if (!ReadTableSources(dir, table, errors)) return std::nullopt;
    TableFileWriter writer;
    writer.WriteTables(table);
    return writer.Bytes();
}

void DumpTable(const Table& table, std::ostream& out) {
    bool first = true;
    table.ForEachList([&](std::string_view name, const auto& rows) {
        using Row = typename std::remove_cvref_t<decltype(rows)>::value_type::element_type;
        if (!first) out << '\n';
        first = false;
        out << "== " << name << ": " << rows.size() << (rows.size() == 1 ? " row\n" : " rows\n");
        const auto columns = Row::Columns();
        for (std::size_t i = 0; i < columns.size(); ++i) out << (i ? "\t" : "") << columns[i].name;
        out << '\n';
        for (const auto& row : rows) {
            for (std::size_t i = 0; i < columns.size(); ++i)
                out << (i ? "\t" : "") << FormatCell(*row, columns[i]);
            out << '\n';
        }
    });
}

int BuildCommand(const std::filesystem::path& srcDir, const std::filesystem::path& outFile,
                 std::ostream& err) {
    std::vector<SourceError> errors;
    auto bytes = CompileSources(srcDir, errors);
    if (!bytes) {
        for (const auto& e : errors) err << e.ToString() << '\n';
        err << "tablec: " << errors.size() << (errors.size() == 1 ? " error" : " errors") << "; "
            << outFile.string() << " not written\n";
        return 1;
    }
    // The file must read back with the game's own reader.
    std::string readError;
    auto check = OxTable::ReadTable(*bytes, &readError);
    if (!check) {
        err << "tablec: the written table does not read back: " << readError << '\n';
        return 1;
    }

    std::error_code ec;
    if (outFile.has_parent_path()) std::filesystem::create_directories(outFile.parent_path(), ec);
    const std::filesystem::path temp = outFile.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            err << "tablec: cannot write " << temp.string() << '\n';
            return 1;
        }
    }
    std::filesystem::rename(temp, outFile, ec);
    if (ec) {
        err << "tablec: cannot write " << outFile.string() << ": " << ec.message() << '\n';
        return 1;
    }
    err << "tablec: wrote " << outFile.string() << " (" << RowCount(*check) << " rows, " << bytes->size()
        << " bytes)\n";
    return 0;
}

int DumpCommand(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        err << "tablec: cannot read " << file.string() << '\n';
        return 1;
    }
    std::string readError;
    auto table = OxTable::ReadTable(bytes, &readError);
    if (!table) {
        err << "tablec: " << file.string() << ": " << readError << '\n';
        return 1;
    }
    DumpTable(*table, out);
    return 0;
}

}  // namespace tablec
