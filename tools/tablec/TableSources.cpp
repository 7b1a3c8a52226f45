#include "tools/tablec/TableSources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/tablec/TableCells.h"

namespace tablec {

namespace {

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

template <class Row>
bool ReadRows(std::string_view fileLabel, std::string_view text, TableRows<Row>& rows,
              std::vector<SourceError>& errors) {
    const std::size_t errorsBefore = errors.size();
    auto fail = [&](int line, int field, std::string message) {
        errors.push_back(SourceError{std::string(fileLabel), line, field, std::move(message)});
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark of some editors

    const auto columns = Row::Columns();
    std::vector<const TableColumn<Row>*> header;  // column of each field
    bool haveHeader = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            if (eol == text.size()) break;
            continue;
        }
        const auto fields = SplitFields(line);
        if (!haveHeader) {
            haveHeader = true;
            std::set<std::string_view> seen;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const std::string_view name = TrimSpaces(fields[i]);
                auto it = std::find_if(columns.begin(), columns.end(),
                                       [&](const auto& c) { return c.name == name; });
                if (it == columns.end()) {
                    fail(lineNumber, static_cast<int>(i + 1),
                         "unknown column \"" + std::string(name) + "\" of " + std::string(Row::kTableName));
                    header.push_back(nullptr);
                    continue;
                }
                if (!seen.insert(name).second)
                    fail(lineNumber, static_cast<int>(i + 1),
                         "column \"" + std::string(name) + "\" comes twice");
                header.push_back(&*it);
            }
            continue;
        }
        if (fields.size() > header.size()) {
            fail(lineNumber, static_cast<int>(header.size() + 1),
                 "row has " + std::to_string(fields.size()) + " fields, the header " +
                     std::to_string(header.size()));
            continue;
        }
        auto row = std::make_shared<Row>();
        bool rowOk = true;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (header[i] == nullptr || fields[i].empty()) continue;  // empty keeps the default
            if (auto error = ParseCell(*row, *header[i], fields[i])) {
                fail(lineNumber, static_cast<int>(i + 1),
                     *error + " in column " + std::string(header[i]->name));
                rowOk = false;
            }
        }
        if (rowOk) rows.push_back(std::move(row));
    }
    if (!haveHeader) fail(1, 0, "no header line naming the columns");
    return errors.size() == errorsBefore;
}

}  // namespace

std::string SourceError::ToString() const {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line);
    if (field > 0) s += ":" + std::to_string(field);
    return s + ": " + message;
}

bool ReadTableSource(std::string_view tableName, std::string_view fileLabel, std::string_view text,
                     Table& table, std::vector<SourceError>& errors) {
    bool known = false;
    bool ok = false;
    table.ForEachList([&](std::string_view name, auto& rows) {
        if (known || name != tableName) return;
        known = true;
        ok = ReadRows(fileLabel, text, rows, errors);
    });
    if (!known)
        errors.push_back(
            SourceError{std::string(fileLabel), 0, 0, "\"" + std::string(tableName) + "\" is not a table"});
    return ok;
}

bool ReadTableSources(const std::filesystem::path& dir, Table& table, std::vector<SourceError>& errors) {
    const std::size_t errorsBefore = errors.size();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        errors.push_back(SourceError{dir.string(), 0, 0, "not a folder"});
        return false;
    }
    std::set<std::string> tableNames;
    table.ForEachList([&](std::string_view name, auto&) { tableNames.insert(std::string(name)); });

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".tsv") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::set<std::string> found;
    for (const auto& path : files) {
        const std::string name = path.stem().string();
        if (!tableNames.count(name)) {
            errors.push_back(SourceError{path.string(), 0, 0, "\"" + name + "\" is not a table"});
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            errors.push_back(SourceError{path.string(), 0, 0, "cannot be read"});
            continue;
        }
        found.insert(name);
        ReadTableSource(name, path.string(), text, table, errors);
    }
    for (const auto& name : tableNames)
        if (!found.count(name))
            errors.push_back(SourceError{(dir / (name + ".tsv")).string(), 0, 0, "missing table source"});
    return errors.size() == errorsBefore;
}

}  // namespace tablec
