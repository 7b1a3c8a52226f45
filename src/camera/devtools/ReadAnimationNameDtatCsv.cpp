/*
 * Reads and writes simple comma-separated text and builds the animation index from it. ReadCsv
 * splits lines into a CsvTable whose rows all have the header's width, and LoadK relies on that
 * width when it groups rows into the shared allAnimDict. SaveCsv goes the other way through Join,
 * and SaveK feeds it a fixed sample.
 */
#include "src/camera/devtools/ReadAnimationNameDtatCsv.h"

#include <fstream>
#include <set>

#include "engine/core/Log.h"

namespace {

// Starts with one field, so an empty line yields a single empty string and "a,,b" yields three
// fields. Dropping '\r' lets files with Windows line ends parse alike, as the stream is opened in
// binary.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ',')
            out.emplace_back();
        else if (c != '\r')
            out.back().push_back(c);
    }
    return out;
}

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i];
    return s;
}

}  // namespace

std::optional<CsvTable> ReadAnimationNameDtatCsv::ReadCsv(const std::string& filePath, int n) {
    if (filePath.empty()) return std::nullopt;
    gh::Log::Info(filePath);
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        gh::Log::Error("ReadCsv: 打不开文件 " + filePath);
        return std::nullopt;
    }
    CsvTable table;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number < n) continue;
        std::vector<std::string> fields = Split(line);
        if (number == n) {
            std::set<std::string> seen;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                std::string name = fields[i];
                // A repeated name gets its zero-based column index appended: "a,b,a" becomes a, b,
                // a2.
                if (seen.count(name)) name += std::to_string(i);
                seen.insert(name);
                table.columns.push_back(name);
            }
            continue;
        }
        if (fields.size() > table.columns.size()) {
            gh::Log::Error("ReadCsv: " + filePath + " 第 " + std::to_string(number) + " 行的字段比表头多");
            return std::nullopt;
        }
        // Short rows are padded with empty text, so a blank line becomes a row of empty fields.
        fields.resize(table.columns.size());
        table.rows.push_back(std::move(fields));
    }
    return table;
}

bool ReadAnimationNameDtatCsv::SaveCsv(const std::optional<CsvTable>& table, const std::string& filePath) {
    if (!table || table->rows.empty()) return false;
    // The format has no quoting: a comma inside a value would split it, so such a table is refused.
    for (const std::vector<std::string>& row : table->rows)
        for (const std::string& v : row)
            if (v.find(',') != std::string::npos) {
                gh::Log::Error("SaveCsv: 值 \"" + v + "\" 含有逗号, 不写 " + filePath);
                return false;
            }
    // Opening truncates the file, so the refusals above have to come first to leave its old
    // contents intact.
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out) {
        gh::Log::Error("SaveCsv: 写不了 " + filePath);
        return false;
    }
    out << Join(table->columns) << "\n";
    for (const std::vector<std::string>& row : table->rows) out << Join(row) << "\n";
    return static_cast<bool>(out);
}

bool ReadAnimationNameDtatCsv::LoadK(const std::string& filePath) {
    // Cleared before reading, so a failed load leaves the index empty rather than holding the
    // previous file's names.
    allAnimDict.clear();
    std::optional<CsvTable> table = ReadCsv(filePath, 1);
    if (!table) return false;
    // Three columns here mean that row[0], row[1] and row[2] exist in every row below.
    if (table->columns.size() < 3) {
        gh::Log::Error("LoadK: " + filePath + " 少于三列");
        return false;
    }
    for (const std::vector<std::string>& row : table->rows) {
        const std::string& top = row[0];
        // Also skips the empty rows that blank lines produce.
        if (top.empty()) continue;
        // Groups are created at first sight and reused later, so rows of one class need not be
        // adjacent. Repeated names are kept.
        AnimDaLei& da = allAnimDict[top];
        da.DaLei = top;
        AnimZhongLei& zhong = da.ZhongLeiDict[row[1]];
        zhong.zhongLei = row[1];
        zhong.xiaoLei.push_back(row[2]);
    }
    return true;
}

bool ReadAnimationNameDtatCsv::SaveK(const std::string& filePath) {
    CsvTable t;
    t.name = "表格名";
    t.columns = {"用户名", "密码", "年纪"};
    t.rows = {{"小明", "123", "20"}, {"", "ab", "133"}};
    return SaveCsv(t, filePath);
}
