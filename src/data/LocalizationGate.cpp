#include "src/data/LocalizationGate.h"

#include <utility>

namespace {

std::function<bool()>& Source() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

void SetCanLocalizationSource(std::function<bool()> source) {
    Source() = std::move(source);
}

bool CanLocalization() {
    const auto& source = Source();
    return source && source();
}
