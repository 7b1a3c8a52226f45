#pragma once
// Where the table files' bytes come from. While an engine runs they are the raw resource of that
// name loaded through OxResource (the build writes "GameTableK1" and "GameTableK2" into the
// generated resources folder, which the resources search); with no engine (tools, plain tests) the
// file of that name is read from the generated resources folder. Tests may point it at bytes of
// their own with SetTableBytesLoader.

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
