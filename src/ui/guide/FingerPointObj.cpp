/*
 * Matches a tutorial step's target text to a marker by trimming both and searching for one inside
 * the other.
 */
#include "src/ui/guide/FingerPointObj.h"

std::string FingerPointObj::Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    // For " ab " first is 1 and last is 2, so the length is 2 and "ab" remains.
    return std::string(text.substr(first, last - first + 1));
}

bool FingerPointObj::IsSame(std::string_view name1) {
    fingerName = Trimmed(fingerName);
    // An unnamed marker would be contained in every name.
    if (fingerName.empty()) return false;
    // The direction matters: marker "Shop" matches the step text "ShopDoor", but marker "ShopDoor"
    // does not match "Shop".
    return Trimmed(name1).find(fingerName) != std::string::npos;
}

void FingerPointObj::Describe(gh::TypeBuilder<FingerPointObj>& t) {
    t.Field("fingerName", &FingerPointObj::fingerName);
}
