#pragma once
// JSON helpers of the platform layer. Every JSON value in the engine and the game is a
// gh::Json: nlohmann-json with objects kept in insertion order, so records write their
// members in declaration order and documents keep the order they were read in. Parsing and
// printing never throw: a parse failure comes back empty (with a message for the log), and
// text that is not valid UTF-8 is printed with replacement characters instead of failing.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gh {

using Json = nlohmann::ordered_json;

// Parses text; empty when it is not valid JSON (error, when given, says why and where).
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Prints compactly (indent < 0) or indented by `indent` blanks.
std::string DumpJson(const Json& value, int indent = -1);

// Short name of a value's kind for log lines: "null", "bool", "integer", "number", "text",
// "array", "object".
std::string_view JsonKindName(const Json& value);

}  // namespace gh
