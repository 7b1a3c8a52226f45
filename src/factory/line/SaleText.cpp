/*
 * Holds one shared callback for the sale's money text. Show calls it if set, otherwise it warns
 * once and drops the text.
 */
#include "src/factory/line/SaleText.h"

#include "engine/core/Log.h"

namespace SaleText {
namespace {
Shower& Current() {
    static Shower shower;
    return shower;
}
bool logged = false;
}  // namespace

void Install(Shower shower) {
    Current() = std::move(shower);
    // A new installation, even an empty one, allows one more warning.
    logged = false;
}

void Show(gh::Transform* over, const std::string& text) {
    if (Shower& s = Current()) {
        s(over, text);
        return;
    }
    if (!logged)
        gh::Log::Warning("EffectsManager: no money-text effect installed; the sale's text \"" + text +
                         "\" is skipped");
    logged = true;
}

}  // namespace SaleText
