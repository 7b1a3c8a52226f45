#pragma once
// Where the table files' bytes come from. For now they are read by name from the build's generated
// resources folder; the resource loader can take this over with SetTableBytesLoader, and tests point
// it at bytes of their own.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

using TableBytesLoader = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view name)>;

// The bytes of the table file `name`, or nothing when there is none.
std::optional<std::vector<std::uint8_t>> LoadTableBytes(std::string_view name);

// Replaces the source of table bytes; an empty loader restores the default.
void SetTableBytesLoader(TableBytesLoader loader);

// The file `name` inside `dir`, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadTableFileFromDir(const std::filesystem::path& dir,
                                                              std::string_view name);
