#include "engine/platform/FakeNativeBridge.h"

namespace gh {

int FakeNativeBridge::CountOf(std::string_view name) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.name == name) ++n;
    return n;
}

std::vector<std::string> FakeNativeBridge::ArgumentsOf(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c.argument);
    return out;
}

}  // namespace gh
