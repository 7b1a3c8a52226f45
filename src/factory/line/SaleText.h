#pragma once
// The floating money text over a sold car body's last path point. It goes to the effects
// manager; while none is installed the text is skipped with one log line.

#include <functional>
#include <string>

#include "engine/core/Transform.h"

namespace SaleText {

using Shower = std::function<void(gh::Transform* over, const std::string& text)>;
// Installs the effects call (nullptr: none).
void Install(Shower shower);
void Show(gh::Transform* over, const std::string& text);

}  // namespace SaleText
