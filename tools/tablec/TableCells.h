#pragma once
// Text form of table cells, shared by the source reader and the dump: integers and floats in
// decimal, booleans as true/false, text keys by name, texts with \t, \n, \r and \\ escaped.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/reflect/EnumInfo.h"
#include "src/data/LocalEnum.h"
#include "src/data/TableColumn.h"

namespace tablec {

std::string EscapeText(std::string_view text);
// The text with escapes resolved, or nothing (with the reason in `error`).
std::optional<std::string> UnescapeText(std::string_view cell, std::string& error);

std::optional<std::int32_t> ParseInt32(std::string_view cell);
std::optional<float> ParseFloat(std::string_view cell);  // finite values only
std::optional<bool> ParseBool(std::string_view cell);    // true/false/1/0, any case
bool IsDecimalBigNumber(std::string_view text);          // optional '-', then digits
std::string FormatFloat(float v);                        // shortest text that reads back the same
std::string_view TrimSpaces(std::string_view s);

// The cell of `column` in `row`.
template <class Row>
std::string FormatCell(const Row& row, const TableColumn<Row>& column) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& v = row.*member;
            using T = std::remove_cvref_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, float>)
                return FormatFloat(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return EscapeText(v);
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else
                return gh::EnumInfo<LocalEnum>::ToString(v);
        },
        column.member);
}

// Sets `column` of `row` from a non-empty cell; the error message when the cell is not valid.
template <class Row>
std::optional<std::string> ParseCell(Row& row, const TableColumn<Row>& column, std::string_view cell) {
    return std::visit(
        [&](auto member) -> std::optional<std::string> {
            auto& v = row.*member;
            using T = std::remove_cvref_t<decltype(v)>;
            const std::string_view trimmed = TrimSpaces(cell);
            if constexpr (std::is_same_v<T, std::int32_t>) {
                auto n = ParseInt32(trimmed);
                if (!n) return "bad number \"" + std::string(cell) + "\" (expected a 32-bit integer)";
                v = *n;
            } else if constexpr (std::is_same_v<T, float>) {
                auto f = ParseFloat(trimmed);
                if (!f) return "bad number \"" + std::string(cell) + "\" (expected a finite decimal number)";
                v = *f;
            } else if constexpr (std::is_same_v<T, std::string>) {
                std::string error;
                auto text = UnescapeText(cell, error);
                if (!text) return error;
                if (column.bigNumber && !IsDecimalBigNumber(*text))
                    return "bad number \"" + std::string(cell) + "\" (expected a decimal big number)";
                v = std::move(*text);
            } else if constexpr (std::is_same_v<T, bool>) {
                auto b = ParseBool(trimmed);
                if (!b) return "bad boolean \"" + std::string(cell) + "\" (expected true or false)";
                v = *b;
            } else {
                auto key = gh::EnumInfo<LocalEnum>::Parse(trimmed);
                if (!key) return "unknown text key \"" + std::string(cell) + "\"";
                v = *key;
            }
            return std::nullopt;
        },
        column.member);
}

}  // namespace tablec
