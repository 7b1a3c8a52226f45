#pragma once
// A short, stable stand-in for an identifier in log lines, so device and install ids are never
// written to the log in clear: the first 8 hex digits of the text's SHA-256, after "#".

#include <string>
#include <string_view>

namespace gh {

std::string ShortHash(std::string_view text);

}  // namespace gh
