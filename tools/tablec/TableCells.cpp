#include "tools/tablec/TableCells.h"

#include <cmath>

#include "src/data/TableFileReader.h"

namespace tablec {

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> UnescapeText(std::string_view cell, std::string& error) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (i + 1 == cell.size()) {
            error = "text ends in a lone backslash (write \\\\ for one)";
            return std::nullopt;
        }
        switch (cell[++i]) {
            case '\\':
                out.push_back('\\');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            default:
                error = std::string("unknown escape \\") + cell[i] + " (known: \\t \\n \\r \\\\)";
                return std::nullopt;
        }
    }
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size());
    if (TableFileReader::DecodeText(bytes) != out) {
        error = "text is not valid UTF-8";
        return std::nullopt;
    }
    return out;
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<std::int32_t> ParseInt32(std::string_view cell) {
    std::int32_t v = 0;
    const char* end = cell.data() + cell.size();
    auto [p, ec] = std::from_chars(cell.data(), end, v);
    if (cell.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view cell) {
    float v = 0;
    const char* end = cell.data() + cell.size();
    auto [p, ec] = std::from_chars(cell.data(), end, v);
    if (cell.empty() || ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> ParseBool(std::string_view cell) {
    auto equals = [&](std::string_view word) {
        if (cell.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = cell[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equals("true") || cell == "1") return true;
    if (equals("false") || cell == "0") return false;
    return std::nullopt;
}

bool IsDecimalBigNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string FormatFloat(float v) {
    // Plain decimals where they stay short, else the shortest form with an exponent.
    char buffer[64];
    auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    if (ec == std::errc() && p - buffer <= 20) return std::string(buffer, p);
    auto [q, ec2] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec2 == std::errc() ? std::string(buffer, q) : std::to_string(v);
}

}  // namespace tablec
