#pragma once
// UTF-8 helpers for labels and typed text: characters are counted in code points, never in
// bytes (a Chinese character is one character). An invalid byte counts as one character.

#include <string>
#include <string_view>
#include <vector>

namespace gh::Utf8 {

// The code point at `pos` and the byte length of its sequence (U+FFFD and 1 for a bad byte).
char32_t Decode(std::string_view text, std::size_t pos, std::size_t* length);
void Append(std::string& out, char32_t codePoint);

std::size_t CountCodePoints(std::string_view text);
std::vector<char32_t> CodePoints(std::string_view text);
// The first `count` code points.
std::string_view Prefix(std::string_view text, std::size_t count);
// Removes the last code point (a backspace); false when the text was empty.
bool PopBack(std::string& text);

}  // namespace gh::Utf8
