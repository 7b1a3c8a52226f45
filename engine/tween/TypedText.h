#pragma once
// Text measured in code points with colour tags kept whole: what a typing tween shows after
// n characters. "<color=...>" and "</color>" count as no characters and are never cut;
// colour runs still open at the cut are closed so the shown part stays well formed.

#include <string>
#include <string_view>

namespace gh {

// Code points of UTF-8 text (a byte that starts no valid sequence counts as one).
int CodePointCount(std::string_view utf8);

// Visible code points of rich text: colour tags do not count.
int VisibleLength(std::string_view richText);

// The first n visible code points with the colour tags before them; every colour run
// still open there is closed. n <= 0 gives "", n >= VisibleLength gives the text's
// characters with all their tags.
std::string VisiblePrefix(std::string_view richText, int n);

}  // namespace gh
